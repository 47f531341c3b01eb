/*
 * Turns a JSON object into a flat map of texts and serves lookups from it. FetchAndRefresh reads
 * the file and ParseRemoteConfig converts it. Only a complete result replaces values_, so a reader
 * sees either the old set or the new one whole.
 */
#include "platform/services/RemoteConfig.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

namespace bh {

std::optional<RemoteValues> ParseRemoteConfig(std::string_view text) {
    const nlohmann::json doc = ParseJsonDocument(text, "remote config");
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    RemoteValues values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        // A skipped null leaves the key out of the map, so GetString falls back to the caller's
        // default for it.
        if (v.is_null()) continue;
        values.emplace(it.key(), v.is_string()
                                     ? v.get<std::string>()
                                     : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return values;
}

RemoteConfigService::~RemoteConfigService() = default;

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

void LocalRemoteConfig::Initialize() {
    initialized_ = true;
    Log::Debug("remote config: initialized from {}", file_.string());
}

void LocalRemoteConfig::StartPushNotifications() {
    pushStarted_ = true;
    Log::Debug("remote config: push notifications started");
}

void LocalRemoteConfig::FetchAndRefresh(std::function<void()> onUpdated) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Warning("remote config: {} cannot be read; keeping the defaults", file_.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<RemoteValues> values = ParseRemoteConfig(text.str());
    if (!values) {
        Log::Warning("remote config: {} is not a JSON object; keeping the defaults", file_.string());
        return;
    }
    // The whole map is replaced, not merged: a key that the new document lacks goes back to its
    // default. This comes before the call-back so that GetString inside it sees the new values.
    values_ = std::move(*values);
    if (onUpdated) onUpdated();
}

std::string LocalRemoteConfig::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(def);
}

}  // namespace bh
