#include "game/venue/LevelUpManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/counters/CashCounterManager.h"
#include "game/services/SessionTime.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "platform/base/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace brass {

int LevelUpManager::Xp() const { return bh::StoredInt(kXpKey, 0, 0, std::numeric_limits<int>::max()); }
int LevelUpManager::Level() const { return bh::StoredInt(kLevelKey, 0, 0, kMaxLevel); }
void LevelUpManager::Level(int value) { bh::Prefs::SetInt(kLevelKey, value); }

void LevelUpManager::Awake() { instance = this; }

void LevelUpManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelUpManager::Start() {
    // The bar shows the stored level at once (from the table in force now); the table is read again once the
    // settings have had time to arrive.
    updateUI();
    // The lambda captures nothing and takes the manager as a parameter: a coroutine keeps its
    // parameters, while captures would be gone with the temporary lambda by the time the wait is
    // over.
    StartRoutine([](LevelUpManager* self) -> bh::Routine {
        co_await bh::WaitForSeconds(kTableDelay);
        self->LoadTable();
        self->updateUI();
    }(this));
}

namespace {
constexpr std::int64_t kXpMax = std::numeric_limits<int>::max();
constexpr std::int64_t kXpMin = std::numeric_limits<int>::min();

int Saturated(std::int64_t v) { return static_cast<int>(std::clamp(v, kXpMin, kXpMax)); }

}  // namespace

bool ParseLevelTable(std::string_view text, LevelXpData& out) {
    if (!bh::FromJson(text, out, "the experience table") || out.LevelXp.empty() ||
        out.LevelXp.size() > kMaxLevelTableEntries)
        return false;
    return std::all_of(out.LevelXp.begin(), out.LevelXp.end(),
                       [](int need) { return need >= kMinLevelXp && need <= kMaxLevelXp; });
}

void LevelUpManager::LoadTable() {
    LevelXpData parsed;
    if (!ParseLevelTable(BBInitializer::LevelGameData, parsed)) {
        bh::Log::Warning(
            "the experience table from the settings is not a valid table (1 to {} entries, each {} to {}); "
            "the built-in one is used",
            kMaxLevelTableEntries, kMinLevelXp, kMaxLevelXp);
        parsed = {};
        const std::string builtIn = BBInitializer::Instance ? BBInitializer::Instance->DefaultLevelData : "";
        if (!ParseLevelTable(builtIn, parsed)) {
            bh::Log::Error("the built-in experience table is not valid either; levels cannot rise");
            parsed.LevelXp.clear();
        }
    }
    Data = std::move(parsed);
    // Set even when both tables failed, so that Threshold and Xp do not parse and log again on
    // each call.
    tableLoaded_ = true;
}

int LevelUpManager::Threshold(int level) {
    // A threshold asked for before the table is read reads it first.
    if (!tableLoaded_) LoadTable();
    // An empty table gives 0, which any experience would reach; Xp(int) therefore tests for an
    // empty table before it compares.
    if (Data.LevelXp.empty()) return 0;
    // With the table 100, 200, 400, level -1 gives 100, level 1 gives 200 and level 7 gives 400.
    const std::size_t i = level < 0 ? 0 : static_cast<std::size_t>(level);
    return Data.LevelXp[std::min(i, Data.LevelXp.size() - 1)];
}

void LevelUpManager::Xp(int value) {
    if (!tableLoaded_) LoadTable();
    const std::int64_t before = Xp();
    // Every increase counts double, worked out wide so a huge reward saturates instead of wrapping.
    const std::int64_t v = value;
    // From 50, a write of 80 stores 50 + 2 * 30 = 110; with a threshold of 100 that raises one
    // level and leaves 10. A lower value is stored without doubling.
    bh::Prefs::SetInt(kXpKey, Saturated(v > before ? before + 2 * (v - before) : v));
    // One raise per threshold reached; after a raise the excess is tested against the new level's threshold.
    for (int raises = 0; raises < kMaxRaisesPerWrite && !Data.LevelXp.empty() && Xp() >= Threshold(Level());
         ++raises)
        LevelUp();
    updateUI();
}

void LevelUpManager::AddXp(int amount) { Xp(Saturated(static_cast<std::int64_t>(Xp()) + amount)); }

void LevelUpManager::LevelUp() {
    const int carry = Xp() - Threshold(Level());
    Level(std::min(bh::SaturatedAdd(Level(), 1), kMaxLevel));
    bh::Prefs::SetInt(kXpKey, carry);
    if (CashCounterManager::Instance) CashCounterManager::Instance->updateMemberShip();
    if (UIManager::instance) StartRoutine(UIManager::instance->ShowLevelUpScreen());
    if (TabletHandler::Instance) TabletHandler::Instance->SetupAllTabItems();
    if (bh::AnalyticsService* analytics = bh::Services::Analytics()) {
        const bh::EventParams params{{"Level", fmt::format("{}", Level())},
                                     {"SessionTime", FormatShortest(SessionTime::TotalSeconds())},
                                     {"UserRetentionDay", fmt::format("{}", SessionTime::GetCurrentDay())}};
        analytics->SendEvent("LevelUp", params);
        if (bh::AnalyticsService* attribution = bh::Services::Attribution())
            attribution->SendEvent(fmt::format("LevelUp_{}", Level()), params);
    }
    // A table changed remotely takes effect from the next level.
    LoadTable();
}

void LevelUpManager::updateUI() {
    const int need = Threshold(Level());
    if (LevelBar)
        bh::Tweens::FillAmount(
            *LevelBar, need > 0 ? static_cast<float>(Xp()) / static_cast<float>(need) : 0.f, kBarSeconds);
    if (XpText) XpText->text = fmt::format("{} / {}", Xp(), need);
    // "Level 3" in English, the word through the translation table; fits: Level() <= kMaxLevel.
    if (LevelText)
        LevelText->text =
            fmt::format("{} {}", bh::Text::Translate(kLevelWord).value_or(kLevelWord), Level() + 1);
}

}  // namespace brass
