/*
 * Builds the daily tasks and achievements side of the HUD from progression.json. BuildProgression
 * creates an object per manager, puts the matching UI component on the same object, links the two,
 * and gives the UI a row prefab plus a scrolling list to hold the rows. The prefabs are lambdas
 * that build a row's widgets and store pointers to them in the row component, with the texts to be
 * filled in later and the marks hidden. The achievements are parsed into plain values, so nothing
 * refers to the JSON afterwards. UIManager's panels and PlayerCanvas have to be set before the
 * call, since a missing one is passed over.
 */
#include "content/hud/Progression.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/scene/Builders.h"
#include "game/core/Enums.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/AchievementsUI.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/DailyTasksUIManager.h"
#include "game/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using nlohmann::json;
using parts::Anchored;
using parts::kLeft;
using parts::kRight;
using parts::kTop;
using parts::kTopLeft;
using parts::kTopRight;
using parts::Picture;

// Layout, in reference pixels of the 1920x1080 HUD; the panels are 1300 x 700 with their title on top.
constexpr Vec2 kListSize{1200.f, 530.f};
// Two rows with their gaps take 2 * (190 + 16) = 412 of the list's 530 height, so a third row
// shows in part and the rest is reached by scrolling.
constexpr Vec2 kTaskRow{1200.f, 190.f};
// Five rows need 5 * 100 + 4 * 8 = 532, just over the list's 530, so longer tables scroll.
constexpr Vec2 kAchievementRow{1200.f, 100.f};
constexpr float kTaskGap = 16.f;
constexpr float kAchievementGap = 8.f;
const bh::Color kCard{0.2f, 0.22f, 0.3f, 1.f};
const bh::Color kTrack{0.f, 0.f, 0.f, 0.5f};
const bh::Color kFill{0.35f, 0.85f, 0.4f, 1.f};
const bh::Color kClaim{0.96f, 0.62f, 0.14f, 1.f};
const bh::Color kMuted{0.75f, 0.78f, 0.85f, 1.f};
// Indexed by medal number in AchievementRow; the last colour also tints the row's completed mark.
const bh::Color kMedal[3] = {{0.8f, 0.5f, 0.2f, 1.f}, {0.78f, 0.8f, 0.84f, 1.f}, {1.f, 0.82f, 0.2f, 1.f}};

bh::Text& Words(bh::GameObject& o, std::string text, int size, bh::Color c = bh::Color::White(),
                bh::Text::Align align = bh::Text::Align::Center) {
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = c;
    t.alignment = align;
    return t;
}

/// A bar with a fill and a "{done}/{needed}" text over it.
bh::Image& ProgressBar(bh::GameObject& row, Vec2 anchor, Vec2 pos, Vec2 size, bh::Text*& label) {
    // The function hands back two things: the fill as its result, and the text through label,
    // which callers pass as a field of the row component so that it is set in the same call.
    bh::GameObject& bar = Anchored(row, "ProgressBar", anchor, pos, size);
    Picture(bar, kTrack);
    auto& fill = bh::MakePanel(bar, "ProgressFill", kFill);
    fill.type = bh::Image::Type::Filled;
    fill.fillAmount = 0.f;
    // The fill is decoration over the track, so it is kept from taking taps.
    fill.raycastTarget = false;
    label = &Words(parts::Filling(bar, "ProgressText"), "0/0", 34);
    return fill;
}

/// A list that lays its rows out one under the other, scrolling inside its panel when they are more than
/// its box holds.
bh::Transform& RowList(bh::GameObject& panel, const char* name, Vec2 row, float gap) {
    bh::GameObject& view = Anchored(panel, std::string(name) + "Scroll", kTop, {0.f, -150.f}, kListSize);
    auto& scroll = view.AddComponent<bh::ScrollRect>();
    scroll.horizontal = false;
    // The list is stretched across the top edge of the view with no height of its own. With the
    // pivot at the top as well, it grows downwards as rows are added, and the first row stays in
    // place.
    bh::GameObject& list = bh::MakeUiObject(view, name, Vec2(0.f, 1.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
    list.GetComponent<bh::RectTransform>()->pivot = kTop;
    scroll.content = list.GetComponent<bh::RectTransform>();
    auto& layout = list.AddComponent<bh::GridLayoutGroup>();
    layout.cellSize = row;
    layout.spacing = {0.f, gap};
    layout.columns = 1;
    return list.transform();
}

// The lambda captures nothing, so the prefab can be kept and run long after this function has
// returned. The columns are placed by hand: texts and bar from 30 to 670, rewards from 700 to 905,
// and the claim button from 930 to 1170 of the 1200 width.
bh::Prefab TaskRow() {
    return bh::Prefab{
        "TaskRow", [](bh::GameObject& root) {
            root.AddComponent<bh::RectTransform>().sizeDelta = kTaskRow;
            Picture(root, kCard);
            auto& row = root.AddComponent<TaskUI>();
            row.taskDescription =
                &Words(Anchored(root, "taskDescription", kTopLeft, {30.f, -18.f}, {640.f, 64.f}), "", 48,
                       bh::Color::White(), bh::Text::Align::Left);
            row.progressfill = &ProgressBar(root, kTopLeft, {30.f, -100.f}, {640.f, 60.f}, row.progressText);
            Picture(Anchored(root, "cashIcon", kTopLeft, {700.f, -30.f}, {50.f, 50.f}), bh::Color::White(),
                    "icon/cash");
            row.cashText = &Words(Anchored(root, "cashText", kTopLeft, {755.f, -26.f}, {150.f, 60.f}), "", 40,
                                  bh::Color::White(), bh::Text::Align::Left);
            Picture(Anchored(root, "xpIcon", kTopLeft, {700.f, -105.f}, {50.f, 50.f}), bh::Color::White(),
                    "icon/star");
            row.xpText = &Words(Anchored(root, "xpText", kTopLeft, {755.f, -101.f}, {150.f, 60.f}), "", 40,
                                bh::Color::White(), bh::Text::Align::Left);
            bh::Button& claim = bh::MakeButton(root, "claimBtn", "CLAIM", {-30.f, 0.f}, {240.f, 130.f});
            auto& rect = *claim.GetComponent<bh::RectTransform>();
            // Moving anchors and pivot to the right makes the -30 given above count from the row's
            // right edge to the button's right edge.
            rect.anchorMin = rect.anchorMax = rect.pivot = kRight;
            claim.GetComponent<bh::Image>()->color = kClaim;
            // Depends on MakeButton calling its caption child "Label" and putting a Text on it; a
            // change of that name there has to be followed here.
            claim.transform().Find("Label")->gameObject().GetComponent<bh::Text>()->fontSize = 44;
            claim.gameObject().SetActive(false);
            row.claimBtn = &claim;
            // The check mark lies in the same area as the claim button, so the two are meant to be
            // shown one at a time. Both start hidden.
            bh::GameObject& mark = Anchored(root, "progressIcon", kRight, {-80.f, 0.f}, {120.f, 120.f});
            Picture(mark, kFill, "icon/check");
            mark.SetActive(false);
            row.progressIcon = &mark;
        }};
}

// Same scheme as TaskRow in a lower row, with the fields of AchievementItem filled in as the
// widgets are made. The text column ends at 454, the medals run from 470 to 650 and the bar from
// 670 to 930.
bh::Prefab AchievementRow() {
    return bh::Prefab{
        "AchievementRow", [](bh::GameObject& root) {
            root.AddComponent<bh::RectTransform>().sizeDelta = kAchievementRow;
            Picture(root, kCard);
            auto& row = root.AddComponent<AchievementItem>();
            row.Type = &Words(Anchored(root, "Type", kTopLeft, {24.f, -6.f}, {420.f, 36.f}), "", 28, kMuted,
                              bh::Text::Align::Left);
            row.Name = &Words(Anchored(root, "Name", kTopLeft, {24.f, -42.f}, {430.f, 52.f}), "", 40,
                              bh::Color::White(), bh::Text::Align::Left);
            // Medals are 56 wide with a gap of 6, which gives the step of 62: they start at 470,
            // 532 and 594. The count has to agree with kMedal and with the slots in row.Medals.
            for (int m = 0; m < 3; ++m) {
                bh::GameObject& medal = Anchored(root, "Medal" + std::to_string(m), kLeft,
                                                 {470.f + 62.f * static_cast<float>(m), 0.f}, {56.f, 56.f});
                Picture(medal, kMedal[m], "icon/star");
                medal.SetActive(false);
                row.Medals[static_cast<std::size_t>(m)] = &medal;
            }
            row.ProgressFill = &ProgressBar(root, kLeft, {670.f, 0.f}, {260.f, 56.f}, row.Progress);
            row.cash = &Words(Anchored(root, "cash", kLeft, {950.f, 0.f}, {120.f, 56.f}), "", 34,
                              bh::Color::White(), bh::Text::Align::Left);
            row.xp = &Words(Anchored(root, "xp", kLeft, {1070.f, 0.f}, {110.f, 56.f}), "", 34,
                            bh::Color::White(), bh::Text::Align::Left);
            bh::Button& claim = bh::MakeButton(root, "claimBtn", "CLAIM", {-20.f, 0.f}, {160.f, 80.f});
            auto& rect = *claim.GetComponent<bh::RectTransform>();
            rect.anchorMin = rect.anchorMax = rect.pivot = kRight;
            claim.gameObject().SetActive(false);
            row.claimBtn = &claim;
            bh::GameObject& done = Anchored(root, "CompletedMark", kRight, {-30.f, 0.f}, {80.f, 80.f});
            Picture(done, kMedal[2], "icon/check");
            done.SetActive(false);
            row.CompletedMark = &done;
        }};
}

// Tries the enum values from 0 up and compares their names exactly. This needs the values to run
// without gaps and CashSpent to be the last one: an enumerator added after it would not be found
// until the bound is moved. On failure out is left untouched.
bool AchievementNamed(const std::string& name, AchievementType& out) {
    for (int i = 0; i <= static_cast<int>(AchievementType::CashSpent); ++i)
        if (Name(static_cast<AchievementType>(i)) == name) {
            out = static_cast<AchievementType>(i);
            return true;
        }
    return false;
}

// Copies entries by position and leaves the rest of out as it was, so callers set defaults first.
// Extra entries are ignored and an entry of the wrong type is skipped: [5, "x", 7] read into three
// zeros gives 5, 0, 7. Anything but an array changes nothing.
template <std::size_t N, class T>
void Fill(const json& from, std::array<T, N>& out) {
    if (!from.is_array()) return;
    for (std::size_t i = 0; i < N && i < from.size(); ++i) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (from[i].is_string()) out[i] = from[i].get<std::string>();
        } else {
            // A number written with a fraction, such as 2.0, does not count as an integer here and
            // is skipped.
            if (from[i].is_number_integer()) out[i] = from[i].get<T>();
        }
    }
}

std::vector<Achievement> AchievementTable(const json& data) {
    // Level titles and rewards are shared: they are read once from the top of the section and
    // copied into every achievement below, while the funny titles and requirements belong to the
    // single entry.
    std::array<std::string, Achievement::kLevels> levelTitles{};
    std::array<int, Achievement::kLevels> cash{}, xp{};
    Fill(At(data, "levelTitles"), levelTitles);
    Fill(At(data, "cash"), cash);
    Fill(At(data, "xp"), xp);
    std::vector<Achievement> table;
    for (const auto& d : At(data, "list")) {
        Achievement a;
        // A misspelt name costs just its own entry; the error is logged and the loop goes on with
        // the next.
        if (!AchievementNamed(Str(d, "name"), a.name)) {
            bh::Log::Error("unknown achievement \"{}\"; left out", Str(d, "name"));
            continue;
        }
        a.levelTitles = levelTitles;
        a.cash = cash;
        a.xp = xp;
        Fill(At(d, "funnyTitles"), a.funnyTitles);
        Fill(At(d, "levelRequirements"), a.levelRequirements);
        // A level that needs nothing would finish on every unit.
        for (int& need : a.levelRequirements) need = std::max(need, 1);
        table.push_back(a);
    }
    return table;
}

}  // namespace

void BuildProgression(bh::Scene& s, UIManager& ui) {
    const json data = LoadJson("progression.json");
    const json& daily = At(data, "dailyTasks");

    auto& missions = s.CreateObject("DailyMissionsManager").AddComponent<DailyMissionsManager>();
    // The fallback is the component's current value, so a key left out of the JSON keeps the
    // default set in the class.
    missions.tasksPerDay = Num(daily, "tasksPerDay", missions.tasksPerDay);
    missions.XpReward = Num(daily, "XpReward", missions.XpReward);
    missions.CashReward = Num(daily, "CashReward", missions.CashReward);
    missions.minGoal = Num(daily, "minGoal", missions.minGoal);
    missions.maxGoal = Num(daily, "maxGoal", missions.maxGoal);
    auto& rows = missions.gameObject().AddComponent<DailyTasksUIManager>();
    missions.dailyTasksUIManager = &rows;
    rows.taskUIPrefab = TaskRow();
    // Without the panel the container stays unset, while the manager and the row template are
    // still in place.
    if (ui.DailyMissionPanel)
        rows.taskListContainer = &RowList(*ui.DailyMissionPanel, "TaskList", kTaskRow, kTaskGap);
    // The button is looked up by its object name under the player canvas, so that canvas has to be
    // built, with this name unchanged, before this runs.
    bh::Transform* tasksButton =
        ui.PlayerCanvas ? ui.PlayerCanvas->transform().Find("DailyMissionsButton") : nullptr;
    if (tasksButton) {
        // The dot is a child of the button and so moves and hides with it. The offset of 10 pushes
        // it slightly past the button's top right corner.
        bh::GameObject& dot =
            Anchored(tasksButton->gameObject(), "NotificationDot", kTopRight, {10.f, 10.f}, {44.f, 44.f});
        Picture(dot, bh::Color::Red());
        dot.SetActive(false);
        rows.NotificationDot = &dot;
    } else {
        bh::Log::Error("the HUD has no tasks button for the daily tasks' dot");
    }

    // Wired the same way as the daily missions: manager and UI component share an object, and the
    // manager holds a pointer to the UI.
    auto& achievements = s.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    achievements.table = AchievementTable(At(data, "achievements"));
    auto& panel = achievements.gameObject().AddComponent<AchievementsUI>();
    achievements.achievementsUI = &panel;
    panel.achievementPrefab = AchievementRow();
    if (ui.AchievementsPanel)
        panel.achievementPanel =
            &RowList(*ui.AchievementsPanel, "AchievementList", kAchievementRow, kAchievementGap);
}

}  // namespace brass::content
