#include "platform/base/Paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/base/Log.h"

namespace bh {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path Paths::DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brasshall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brasshall";
    return {};
}

std::filesystem::path Paths::SaveDir() {
    std::filesystem::path dir = Override().empty() ? DefaultSaveDir() : Override();
    if (dir.empty()) dir = std::filesystem::current_path() / "brasshall-save";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the save folder {}: {}", dir.string(), ec.message());
    return dir;
}

void Paths::OverrideSaveDir(std::filesystem::path dir) { Override() = std::move(dir); }
void Paths::ClearOverride() { Override().clear(); }

}  // namespace bh
