#pragma once
// Analytics and attribution sinks: named events with ordered text parameters.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bh {

using EventParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService();
    virtual void SendEvent(std::string_view name, const EventParams& params) = 0;
};

/// Appends one JSON line per event, {"event":NAME,"params":{…in the given order…},"t":<unix seconds>},
/// flushed at once. The file is opened on the first event; failures are logged (once until writing works
/// again).
class JsonLinesAnalytics final : public AnalyticsService {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void SendEvent(std::string_view name, const EventParams& params) override;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    bool failing_ = false;
};

/// Keeps every event in memory (tests).
class RecordingAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        EventParams params;
    };
    void SendEvent(std::string_view name, const EventParams& params) override;
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace bh
