#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace bh {
namespace {
// Opened for appending and close-on-exec: a program the game starts (a browser for a link) must not
// inherit the file.
std::FILE* OpenForAppend(const std::filesystem::path& file) {
#if defined(_WIN32)
    return std::fopen(file.string().c_str(), "ab");
#else
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    return f;
#endif
}
}  // namespace

AnalyticsService::~AnalyticsService() = default;

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (out_) std::fclose(out_);
}

void JsonLinesAnalytics::SendEvent(std::string_view name, const EventParams& params) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    nlohmann::ordered_json& p = line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) p[key] = value;
    line["t"] = static_cast<std::int64_t>(std::time(nullptr));
    // Invalid UTF-8 is replaced rather than thrown over; JSON escapes keep the event on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';

    if (!out_) out_ = OpenForAppend(file_);
    const bool ok =
        out_ && std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
    if (ok) {
        failing_ = false;
        return;
    }
    if (!failing_) Log::Error("analytics: cannot write {}: {}", file_.string(), std::strerror(errno));
    failing_ = true;
    if (out_) {
        std::fclose(out_);  // reopen on the next event
        out_ = nullptr;
    }
}

void RecordingAnalytics::SendEvent(std::string_view name, const EventParams& params) {
    events_.push_back(Event{std::string(name), params});
}

}  // namespace bh
