#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace bh {
namespace {
// Opened for appending and close-on-exec: a program the game starts (a browser for a link) must not
// inherit the file. A link under the log's name is not followed: the game writes inside its save folder only.
std::FILE* OpenForAppend(const std::filesystem::path& file) {
#if defined(_WIN32)
    return std::fopen(file.string().c_str(), "ab");
#else
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "a+b");
    if (!f) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return nullptr;
    }
    // Unbuffered: each event reaches the file in one write, and a failed one leaves nothing to flush later.
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
#endif
}

#if !defined(_WIN32)
/// The log's length up to its last whole line: a line torn by an earlier crash or full disk is cut off, so
/// every line of the file is one whole event.
void CutTornTail(std::FILE* f) {
    const int fd = ::fileno(f);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
    off_t end = st.st_size;
    char c = 0;
    constexpr off_t kLongestLine = 1 << 20;  // past that, the tail is left as it is
    while (end > 0 && st.st_size - end < kLongestLine) {
        if (::pread(fd, &c, 1, end - 1) != 1) return;
        if (c == '\n') break;
        --end;
    }
    if (end != st.st_size && (end == 0 || c == '\n') && ::ftruncate(fd, end) == 0)
        Log::Warning("analytics: cut a torn last line from the event log");
}
#endif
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

    if (!out_) {
        out_ = OpenForAppend(file_);
#if !defined(_WIN32)
        if (out_) CutTornTail(out_);
#endif
    }
#if !defined(_WIN32)
    struct stat before {};
    const bool sized = out_ && ::fstat(::fileno(out_), &before) == 0;
#endif
    const bool ok =
        out_ && std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
    if (ok) {
        failing_ = false;
        return;
    }
    const int err = errno;
#if !defined(_WIN32)
    // A failed append leaves the log as it was: no half line stays behind.
    if (sized && ::ftruncate(::fileno(out_), before.st_size) != 0)
        Log::Warning("analytics: a torn line is left in {}; it is cut at the next start", file_.string());
#endif
    if (!failing_) Log::Error("analytics: cannot write {}: {}", file_.string(), std::strerror(err));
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
