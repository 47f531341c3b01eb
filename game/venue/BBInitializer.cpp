/*
 * Fills the process-wide settings first from built-in values and later from remote ones. Start
 * puts the default table in force and launches a timed routine, which initialises the service,
 * asks for a refresh and finally starts push notifications. The refresh callback leads to
 * ApplyRemote, where the texts are read and stored in turn. The settings are static, so they
 * outlive the component that loads them.
 */
#include "game/venue/BBInitializer.h"

#include <cctype>
#include <charconv>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace brass {
namespace {
// The start-up routine's pauses, in real seconds.
constexpr float kBeforeInitialise = 1.f;
constexpr float kBeforeRefresh = 6.f;
constexpr float kBeforePushFirst = 2.f;
constexpr float kBeforePushSecond = 1.f;

// The cast is needed because std::isspace is undefined for a negative char other than EOF.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

bool BBInitializer::TryParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    // std::from_chars takes a minus but no plus, so the plus is dropped here. A second sign is
    // refused, or "+-5" would read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up and fit an int: "12a" stops early and "2147483648" overflows,
    // so both fail and leave `out` untouched.
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

void BBInitializer::ResetToDefaults() {
    InterDelay = 60;
    AdLevel = 3;
    CustomerDelay = 15;
    TaskReward = 5;
    PurchaseWithAd = 1;
    DayEnd = 1;
    ShowTutorial = 1;
    NewTutorialAB = 1;
    LevelGameData = Instance ? Instance->DefaultLevelData : std::string{};
}

void BBInitializer::Start() {
    LevelGameData = DefaultLevelData;
    Instance = this;
    bh::DontDestroyOnLoad(gameObject());
    StartRoutine(Initialise());
}

void BBInitializer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bh::Routine BBInitializer::Initialise() {
    // Real time: pausing the game does not hold the settings back.
    co_await bh::WaitForSecondsRealtime(kBeforeInitialise);
    bh::RemoteConfigService* service = bh::Services::RemoteConfig();
    if (service) service->Initialize();
    co_await bh::WaitForSecondsRealtime(kBeforeRefresh);
    service = bh::Services::RemoteConfig();
    if (service) {
        // The answer may arrive after this component is gone, so the callback holds a Ref and
        // checks it instead of using a bare pointer.
        bh::Ref<BBInitializer> self(this);
        service->FetchAndRefresh([self] {
            if (BBInitializer* s = self.get()) s->OnRemoteConfigUpdated();
        });
    }
    // Counted from the request, not from its answer: push starts about 3 s later whether or not
    // the settings have arrived.
    co_await bh::WaitForSecondsRealtime(kBeforePushFirst);
    co_await bh::WaitForSecondsRealtime(kBeforePushSecond);
    if (bh::RemoteConfigService* s = bh::Services::RemoteConfig()) s->StartPushNotifications();
}

void BBInitializer::OnRemoteConfigUpdated() {
    const bh::RemoteConfigService* service = bh::Services::RemoteConfig();
    if (!service) return;
    ApplyRemote(
        [service](std::string_view key, std::string_view def) { return service->GetString(key, def); });
}

void BBInitializer::ApplyRemote(const bh::RemoteValues& values) {
    ApplyRemote([&values](std::string_view key, std::string_view def) {
        const auto it = values.find(key);
        return it != values.end() ? it->second : std::string(def);
    });
}

void BBInitializer::ApplyRemote(const RemoteGetter& get) {
    // A strict value that does not parse ends the update here: it and everything after it keep their values.
    int v = 0;
    if (!TryParseInt(get(InterDelayKey, "60"), v)) return;
    InterDelay = v;
    // InterDelay is already stored by now, so unreadable text here leaves a new InterDelay beside
    // the old values of the rest.
    if (!TryParseInt(get(AdLevelKey, "3"), v)) return;
    AdLevel = v;
    // A lenient value that does not parse reads as 0.
    auto lenient = [&](std::string_view key, std::string_view def) {
        int x = 0;
        return TryParseInt(get(key, def), x) ? x : 0;
    };
    // A number outside its range is refused: the value in force stays.
    auto ranged = [&](std::string_view key, std::string_view def, int lo, int hi, int& setting) {
        const int x = lenient(key, def);
        // Both ends are allowed: CustomerDelay takes 3600, while 3601 is refused. A missing key
        // supplies the default text, so it sets the default again instead of keeping the value in
        // force.
        if (x < lo || x > hi) {
            bh::Log::Warning("remote settings: {} {} is outside {} to {}; {} stays", key, x, lo, hi, setting);
            return;
        }
        setting = x;
    };
    ranged(CustomerDelayKey, "15", kMinCustomerDelay, kMaxCustomerDelay, CustomerDelay);
    ranged(TaskRewardKey, "5", kMinTaskReward, kMaxTaskReward, TaskReward);
    PurchaseWithAd = lenient(PurchaseWithAdKey, "1");
    DayEnd = lenient(DayEndKey, "1");
    ShowTutorial = lenient(ShowTutorialKey, "1");
    // Not delivered: the built-in table (or, with no settings object, the table in force).
    LevelGameData = get(LevelGameDataKey, Instance ? Instance->DefaultLevelData : LevelGameData);
    bh::Log::Info("remote settings: CustomerDelay {} TaskReward {} DayEnd {} ShowTutorial {}", CustomerDelay,
                  TaskReward, DayEnd, ShowTutorial);
}

}  // namespace brass
