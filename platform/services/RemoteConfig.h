#pragma once
// Remote configuration: text values by key, delivered by a fetch; the game keeps its defaults until then.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bh {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

/// The values of a remote-configuration document: a JSON object of key → value. Texts are delivered as they
/// are, numbers and bools as their JSON text ("15", "true"), objects and arrays as compact JSON text; a null
/// member counts as not delivered. Nothing when the text is not a JSON object or nests deeper than
/// kMaxJsonDepth (with a warning).
std::optional<RemoteValues> ParseRemoteConfig(std::string_view text);

class RemoteConfigService {
public:
    virtual ~RemoteConfigService();
    virtual void Initialize() = 0;
    /// Fetches the values; calls `onUpdated` once they are in place, and never when the fetch failed.
    virtual void FetchAndRefresh(std::function<void()> onUpdated) = 0;
    /// The delivered text for `key`, or `def` when nothing was delivered for it.
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
    virtual void StartPushNotifications() = 0;
};

/// Reads a remote-configuration document (see ParseRemoteConfig) from a local file on each fetch
/// (synchronously). A fetch that fails (missing file, not a JSON object, nested too deep) logs one line,
/// keeps what an earlier fetch delivered, and does not call back.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(std::filesystem::path file);

    void Initialize() override;
    void FetchAndRefresh(std::function<void()> onUpdated) override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    void StartPushNotifications() override;

    bool initialized() const { return initialized_; }
    bool pushStarted() const { return pushStarted_; }

private:
    std::filesystem::path file_;
    RemoteValues values_;
    bool initialized_ = false;
    bool pushStarted_ = false;
};

/// No remote configuration: never calls back, every key gives its default.
class NullRemoteConfig final : public RemoteConfigService {
public:
    void Initialize() override {}
    void FetchAndRefresh(std::function<void()>) override {}
    std::string GetString(std::string_view, std::string_view def) const override { return std::string(def); }
    void StartPushNotifications() override {}
};

}  // namespace bh
