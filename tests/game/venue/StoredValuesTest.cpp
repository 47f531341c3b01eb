// A save is outside input: whatever number sits under a key the game reads, the game starts, plays a day
// and keeps every value it reads within what it can use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "game/business/LicenseManager.h"
#include "game/customers/GymMachine.h"
#include "game/services/SessionTime.h"
#include "game/ui/SfxManager.h"
#include "game/venue/LevelUpManager.h"
#include "tests/game/GameFixture.h"

namespace brass {
namespace {

// As an upper bound this lets any non-negative int pass, so for such a key only the negative
// damage can fall outside the range.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// Used as both ends of a range, -kFloatMax to kFloatMax accepts any finite float, leaving just NaN
// and the infinities to be caught.
constexpr float kFloatMax = std::numeric_limits<float>::max();

/// One stored key, how the game reads it (nothing: only the store shows it) and the range it must read in.
struct Key {
    const char* key;
    bool isFloat;
    // Both ends are inclusive. They are doubles so that int limits and float limits fit in one
    // type without rounding.
    double lo, hi;
    // May be empty, so it must be tested before it is called. It looks up the running game, so
    // call it only after Boot.
    std::function<double()> read;
    bool keptAsIs = false;  // damage reads as the default but stays in the store as it was
};

// One test case: a key paired with one damaged value. The name also becomes the last part of the
// gtest name, and the value is narrowed to int or float when it is written.
struct Row {
    std::string name;
    Key key;
    double stored;
};

// gtest finds this by argument lookup when it prints a parameter; without it a failing case would
// be shown as the raw bytes of the Row.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Walks the purchased machines, skipping empty slots, and gives nullptr when none carries the key,
// so callers must check the result.
GymMachine* Station(const char* healthKey) {
    for (GymMachine* m : GymManager::instance->PurchasedMachines)
        if (m && m->HealthKey() == healthKey) return m;
    return nullptr;
}

// Runs while the parameter list is being built, before a game has booted. Nothing here may read a
// manager directly; each reader waits until it is called.
std::vector<Key> Keys() {
    // The address of the instance pointer is kept, not its present value, so a reader follows
    // whichever UIManager is installed when the test calls it.
    UIManager* const* ui = &UIManager::instance;
    // Turns a getter into a reader. The inner lambda copies the member pointer because it outlives
    // this call: uiInt(&UIManager::Day) later calls Day() on the current instance and widens the
    // result to double.
    auto uiInt = [ui](int (UIManager::*get)() const) {
        return [ui, get] { return double(((*ui)->*get)()); };
    };
    auto uiFloat = [ui](float (UIManager::*get)() const) {
        return [ui, get] { return double(((*ui)->*get)()); };
    };
    return {
        {"Day", false, 1, kIntMax, uiInt(&UIManager::Day)},
        {"CustomersPerDay", false, 0, kIntMax, uiInt(&UIManager::CustomersPerDay)},
        {"CustomersPerLevel", false, 0, kIntMax, uiInt(&UIManager::CustomersPerLevel)},
        {"EarningPerDay", true, 0, kFloatMax, uiFloat(&UIManager::EarningPerDay)},
        {"SpentPerDay", true, 0, kFloatMax, uiFloat(&UIManager::SpentPerDay)},
        {"EarningPerLevel", true, 0, kFloatMax, uiFloat(&UIManager::EarningPerLevel)},
        {"Satisfaction", true, 0, 1, uiFloat(&UIManager::Satisfaction)},
        {"level", false, 0, LevelUpManager::kMaxLevel,
         [] { return double(LevelUpManager::instance->Level()); }},
        {"xp", false, 0, kIntMax, [] { return double(LevelUpManager::instance->Xp()); }},
        {"MotoGp0_Health", false, 0, GymMachine::kFullHealth,
         [] {
             // A missing machine reads as -1, which is below the range's low end of 0, so the case
             // fails with a message instead of following a null pointer.
             GymMachine* m = Station("MotoGp0_Health");
             return m ? double(m->health()) : -1.0;
         }},
        {"ClawMachine_purchased_1", false, 0, 1, {}},
        // A licence flag other than 1 is not owned (and can still be bought); it is not rewritten.
        {"ShopLicense", false, 0, 0,
         [] { return double(LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense)); }, true},
        {"SwimingPoolLicense", false, 0, 0,
         [] { return double(LicenseManager::IsLicensePurchased(LicensesPrefs::SwimingPoolLicense)); }, true},
        {"ExpansionLicense", false, 0, 0,
         [] { return double(LicenseManager::IsLicensePurchased(LicensesPrefs::ExpansionLicense)); }, true},
        // Settings outside their sliders, and a play time too large to count seconds in, are damage.
        {"FrameRate", false, 0, UIManager::kLargestFrameRateStep, {}},
        {"Shadows", false, 0, 1, {}},
        {"SessionTime", true, 0, 16777216.0, [] { return double(SessionTime::TotalSeconds()); }},
        // A volume that is not a number is rewritten; one outside 0..1 plays at the nearest end.
        {SfxManager::kMusicVolumeKey, true, -kFloatMax, kFloatMax,
         [] { return double(SfxManager::MusicVolume()); }},
        {SfxManager::kSoundVolumeKey, true, -kFloatMax, kFloatMax,
         [] { return double(SfxManager::SoundVolume()); }},
        {"MartTutorial", false, 0, 1, {}},
        {"DayState", false, GymManager::kDayOpen, GymManager::kDayOver,
         [] { return double(GymManager::instance->DayState()); }},
        {"CustomerMultiplier", true, 0, kFloatMax,
         [] { return double(GymManager::instance->CustomerMultiplier()); }},
        {"Time", true, 0, 24, [] { return double(TimeManager::instance->TimeOfDay()); }},
        {"GymCash", true, -kFloatMax, kFloatMax, [] { return double(GymManager::instance->Cash()); }},
    };
}

// Pairs each key with the damage of its own type: an int key gives three rows and a float key
// five. "Day" becomes Day_IntMax, Day_IntMin and Day_MinusOne. gtest needs these names to be
// unique and made of letters, digits and underscores.
std::vector<Row> Rows() {
    const struct {
        const char* tag;
        double value;
        bool asFloat;
    } damage[] = {{"IntMax", kIntMax, false},
                  {"IntMin", kIntMin, false},
                  {"MinusOne", -1, false},
                  {"NaN", std::numeric_limits<double>::quiet_NaN(), true},
                  {"Inf", std::numeric_limits<double>::infinity(), true},
                  {"MinusInf", -std::numeric_limits<double>::infinity(), true},
                  {"MinusOneF", -1, true},
                  {"Huge", 1e30, true}};
    std::vector<Row> rows;
    for (const Key& k : Keys())
        for (const auto& d : damage)
            if (d.asFloat == k.isFloat) rows.push_back({std::string(k.key) + "_" + d.tag, k, d.value});
    return rows;
}

class StoredValuesTest : public testing::GameTest, public ::testing::WithParamInterface<Row> {
protected:
    // Checks the value twice, as the game reads it and as the store holds it, since a reader could
    // hide damage that is still saved.
    void ExpectSane(const Row& row, const char* when) {
        const Key& k = row.key;
        if (k.read) {
            const double v = k.read();
            EXPECT_TRUE(std::isfinite(v) && v >= k.lo && v <= k.hi)
                << row.name << " " << when << ": the game reads " << v;
        }
        bh::Store& s = session->store();
        // An absent key passes, as no damaged value is left under it.
        if (!s.HasKey(k.key)) return;
        const double raw = k.isFloat ? double(s.GetFloat(k.key)) : double(s.GetInt(k.key));
        // Exact equality works here because the marked keys are ints. A float key could not be
        // marked this way: NaN never equals itself, and 1e30 changes when narrowed to float.
        if (k.keptAsIs) {
            EXPECT_EQ(raw, row.stored) << row.name << " " << when << ": a damaged value was rewritten";
            return;
        }
        EXPECT_TRUE(std::isfinite(raw) && raw >= k.lo && raw <= k.hi)
            << row.name << " " << when << ": the store still holds " << raw;
    }
};

TEST_P(StoredValuesTest, TheGameStartsPlaysADayAndReadsASaneValue) {
    const Row& row = GetParam();
    // Only the one key is damaged, through the setter of its type, so a failure points at that
    // value alone.
    Boot([&](bh::Store& s) {
        if (row.key.isFloat)
            s.SetFloat(row.key.key, static_cast<float>(row.stored));
        else
            s.SetInt(row.key.key, static_cast<int>(row.stored));
    });
    // Read before any play, because a day could overwrite the value and hide a bad first read. The
    // store is not checked until the day is over.
    if (row.key.read) {
        const double v = row.key.read();
        EXPECT_TRUE(std::isfinite(v) && v >= row.key.lo && v <= row.key.hi)
            << row.name << " at start: the game reads " << v;
    }
    content::DayRunner runner(*session, /*serveCounter=*/true);
    content::DayReport report;
    // The limit is three times CycleDuration, counted in fixed steps, so a day stuck by a bad
    // value ends in a failure and not in an endless run.
    const long frames = static_cast<long>(3 * tm().CycleDuration / bh::Engine::kFixedDt);
    EXPECT_TRUE(runner.RunToClosing(frames, report)) << row.name << ": the day did not end";
    ExpectSane(row, "after a day");
}

INSTANTIATE_TEST_SUITE_P(DamagedSave, StoredValuesTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& p) { return p.param.name; });

}  // namespace
}  // namespace brass
