/*
 * Works out the game's folders from environment variables and checks that a chosen save folder can
 * be written. One process-wide override path is shared by the setters and SaveDir, which consults
 * it on each call, so a change takes effect at the next call. PrepareSaveDir neither reads nor
 * sets that override; a caller passes the folder it wants checked.
 */
#include "platform/base/Paths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/base/Log.h"

namespace bh {
namespace {
// An empty path means no override, so overriding with an empty path equals ClearOverride.
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path Paths::DefaultSaveDir() {
    // A variable set to an empty string counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brasshall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brasshall";
    return {};
}

std::filesystem::path Paths::CacheDir() {
    // The same folder scripts/bootstrap keeps its sources in.
    if (const char* own = std::getenv("BRASSHALL_CACHE"); own && *own) return std::filesystem::path(own);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brasshall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "brasshall";
    return {};
}

std::filesystem::path Paths::SaveDir() {
    std::filesystem::path dir = Override().empty() ? DefaultSaveDir() : Override();
    // With no override and neither variable set, the save lands under the working directory.
    if (dir.empty()) dir = std::filesystem::current_path() / "brasshall-save";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Failure is only logged; the path is returned anyway, so callers can receive a folder that
    // does not exist.
    if (ec) Log::Error("cannot create the save folder {}: {}", dir.string(), ec.message());
    return dir;
}

bool Paths::PrepareSaveDir(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "the save folder has no name";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        error = dir.string() + " is not a folder";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the save folder " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = dir.string() + " is not a folder";
        return false;
    }
    // Writable: a probe file can be made and removed. It is removed whether the write worked or not (a full
    // disk must not keep it), and a link planted under its name is never written through.
    const std::filesystem::path probe = dir / ".brasshall-write-probe";
    bool wrote = false;
    {
        // The inner block closes the stream before the probe is removed, since Windows refuses to
        // delete an open file.
        std::ofstream out;
#if !defined(_WIN32)
        std::filesystem::remove(probe, ec);
#endif
        out.open(probe, std::ios::binary | std::ios::trunc);
        // Flushing pushes the buffered byte out, so a write error shows here and not unnoticed at
        // close.
        wrote = out && (out << 'x') && out.flush();
    }
    std::filesystem::remove(probe, ec);
    if (!wrote) error = "cannot write into " + dir.string();
    return wrote;
}

void Paths::OverrideSaveDir(std::filesystem::path dir) { Override() = std::move(dir); }
void Paths::ClearOverride() { Override().clear(); }

}  // namespace bh
