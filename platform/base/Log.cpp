/*
 * Filters log lines and delivers them through one process-wide state that holds the sink, the
 * switch and the minimum level. Write applies the switch and the level first, then calls the sink,
 * or prints to standard error when none is set. LogCapture borrows the same state by swapping in a
 * sink of its own and restoring the old one when destroyed, so nested captures must end in reverse
 * order.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <vector>

namespace bh {
namespace {
struct LogState {
    Log::Sink sink;
    bool enabled = true;
    LogLevel minLevel = LogLevel::Info;
};
// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled || level < s.minLevel) return;
    if (s.sink) {
        s.sink(level, text);
        return;
    }
    // The length goes in explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }

// The switch is remembered before it is forced on. The minimum level stays as it was, so at the
// default Info no debug lines are captured.
LogCapture::LogCapture() : previousEnabled_(Log::Enabled()) {
    previous_ = Log::SetSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); });
    Log::SetEnabled(true);
}
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetEnabled(previousEnabled_);
}
// Counts lines, not occurrences; an empty text matches every line.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace bh
