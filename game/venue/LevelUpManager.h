#pragma once
// Experience and levels: every increase counts double; reaching the current level's threshold raises the
// level, carries the excess over and celebrates it. Thresholds come from the XP table of the tunable
// settings.
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

struct LevelXpData {
    std::vector<int> LevelXp;  // the experience needed to finish each stored level
};
BH_JSON_RECORD(LevelXpData, LevelXp)

/// Reads an XP table document ({"LevelXp": [...]}). False, with `out` unspecified, when the text is not such
/// a document, has no entries or more than kMaxLevelTableEntries, or an entry outside [kMinLevelXp,
/// kMaxLevelXp].
bool ParseLevelTable(std::string_view text, LevelXpData& out);
inline constexpr int kMinLevelXp = 1;  // every level needs some experience, or levels would rise without end
inline constexpr int kMaxLevelXp = 10'000'000;
inline constexpr std::size_t kMaxLevelTableEntries = 1000;

class LevelUpManager : public bh::Component {
public:
    static constexpr const char* kXpKey = "xp";
    static constexpr const char* kLevelKey = "level";
    static constexpr float kTableDelay = 4.f;   // [game seconds] after start before the table is read
    static constexpr float kBarSeconds = 0.5f;  // [game seconds] the level bar takes to fill
    // A gain far beyond the table (a mistyped remote reward) raises at most this many levels at once; the
    // rest waits in the experience for the next gain.
    static constexpr int kMaxRaisesPerWrite = 100;
    // The highest stored level: the shown level, one more, still fits an int.
    static constexpr int kMaxLevel = std::numeric_limits<int>::max() - 1;
    // The word before the level's number, a translation term.
    static constexpr const char* kLevelWord = "Level";
    // The same in capitals, on the level-up screen and on what a level unlocks (a translation term).
    static constexpr const char* kLevelCapsWord = "LEVEL";

    LevelXpData Data;
    bh::Image* LevelBar = nullptr;
    bh::Text* XpText = nullptr;
    bh::Text* LevelText = nullptr;

    static inline LevelUpManager* instance = nullptr;

    int Xp() const;
    /// Stores the experience (increases count double, saturating at the largest int) and raises the level
    /// once per threshold reached.
    void Xp(int value);
    /// A reward: writes Xp + `amount`, saturating instead of wrapping past the int range.
    void AddXp(int amount);
    int Level() const;
    void Level(int value);
    void updateUI();
    /// The experience needed to finish `level`; the last entry of the table serves every level beyond it.
    int Threshold(int level);
    /// Reads the XP table from the tunable settings; a text that is not a valid table (see ParseLevelTable)
    /// falls back to the built-in one, with a log line.
    void LoadTable();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LevelUp();
    bool tableLoaded_ = false;
};

}  // namespace brass
