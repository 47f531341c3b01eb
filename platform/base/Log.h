#pragma once
// Diagnostic log: levels, one replaceable sink (tests capture it), and a global switch that silences it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one line through the sink, unless the log is switched off or the level is below the minimum.
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (Enabled() && MinLevel() <= LogLevel::Debug)
            Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }

    /// Replaces the sink; an empty sink restores the default (standard error). Returns the previous one.
    static Sink SetSink(Sink sink);
    /// The global switch: false silences every line.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
};

/// Captures every log line while it lives (tests); restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// How many captured lines contain `text`.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
    bool previousEnabled_;
};

}  // namespace bh
