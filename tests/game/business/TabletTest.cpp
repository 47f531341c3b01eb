/*
 * Checks the tablet's screens, tabs and sliding panel, and how the HUD gives way to it. The
 * fixture boots one session at noon with the tablet closed. Tests then open, close and switch
 * screens by calls or taps, and step time to look at the panel during and after a slide. Opening
 * hides the HUD at once, while closing brings it back only when the slide out has ended, so most
 * checks depend on how much time was stepped. Tests that open the tablet repeatedly must let it
 * close fully in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/TabletHandler.h"

namespace brass::testing {
namespace {

// One frame at 60 frames a second, used to look just before and just after the end of a slide.
constexpr float kFrame = 1.f / 60.f;

class TabletTest : public GameTest {
protected:
    void SetUp() override {
        Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    TabletHandler& tablet() { return *TabletHandler::Instance; }
    /// The one screen shown, or -1 when none or several are.
    int ShownScreen() {
        int shown = -1;
        for (std::size_t i = 0; i < tablet().Screens.size(); ++i)
            if (tablet().Screens[i]->activeSelf()) {
                // A second active screen makes the answer -1. With screens 0 and 3 both up, the
                // loop already holds 0 when it reaches 3, so an overlap fails a check for either
                // index.
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // Relies on the tab's build order: the selection marker is its third child. A child added
    // before it would make the selection checks read the wrong object.
    static bh::GameObject& Marker(bh::Button* tab) { return tab->transform().children()[2]->gameObject(); }
    // Not the opposite of HudHidden: with only some of the parts up, both return false. The tests
    // check both so that a half-restored HUD fails.
    bool HudShown() {
        return ui().PlayerCanvas->activeSelf() && ui().TabletButton->activeSelf() &&
               ui().pauseButton->activeSelf() && ui().HygieneMeter->activeSelf();
    }
    bool HudHidden() {
        return !ui().PlayerCanvas->activeSelf() && !ui().TabletButton->activeSelf() &&
               !ui().pauseButton->activeSelf() && !ui().HygieneMeter->activeSelf();
    }
};

TEST_F(TabletTest, TheTableGivesEveryScreenATabAndTheCallersTheirIndices) {
    const std::vector<content::TabletScreenInfo> table = content::TabletScreens();
    // The sizes are asserted first because the loop indexes the screens, tabs and table with the
    // same `i`.
    ASSERT_EQ(tablet().Screens.size(), table.size());
    ASSERT_EQ(tablet().HeaderButtons.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(tablet().Screens[i]->name, table[i].name + "Screen");
        EXPECT_EQ(
            tablet().HeaderButtons[i]->transform().Find("Label")->gameObject().GetComponent<bh::Text>()->text,
            table[i].title);
    }
    // Where the game's callers expect them: the store opens with the tablet (the first purchase of the
    // tutorial needs no tab), the cash notice and the store counter's shortcut find theirs.
    EXPECT_EQ(content::TabletScreenFor("stationStore"), 0);
    EXPECT_EQ(content::TabletScreenFor("notEnoughCash"), 3);
    // The UI keeps its own copy of this index, which must agree with the role found in the table
    // one line up.
    EXPECT_EQ(ui().CashTabletScreen, 3);
    EXPECT_EQ(content::TabletScreenFor("productOrdering"), 6);
    EXPECT_EQ(content::TabletScreenFor("noSuchRole"), -1);
}

TEST_F(TabletTest, SlidesInAndOutAndASlideStartedMidwayWins) {
    enum Op { Open, Close, Wait };
    struct Step {
        Op op;
        float seconds = 0.f;  // for Wait
    };
    // Up is the settled height of -66, Down the hidden height of -1500, and OnItsWay anything
    // strictly between them.
    enum Where { Up, Down, OnItsWay };
    // The waits are chosen to tell a restarted slide from one left running. Closing takes about
    // 0.25 s: with the second close at 0.2 s and a look at 0.28 s, the panel is down only if the
    // first slide kept its time. Opening settles within 0.55 s: opened again at 0.3 s and looked
    // at 0.6 s, the panel is still moving only if the slide began anew.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool open;      // open or opening
        bool hudShown;  // the HUD is back; the panel and its backdrop are hidden
        Where panel;
    } cases[] = {
        {"open and settle", {{Open}, {Wait, 0.55f}}, true, false, Up},
        {"open, close and settle", {{Open}, {Wait, 0.55f}, {Close}, {Wait, 0.3f}}, false, true, Down},
        {"close on a closed tablet does nothing", {{Close}, {Wait, 0.3f}}, false, true, Down},
        {"close while opening", {{Open}, {Wait, 0.2f}, {Close}, {Wait, 0.3f}}, false, true, Down},
        // The closing slide's end (the HUD back, the panel hidden) must not come once it has been replaced.
        {"open while closing",
         {{Open}, {Wait, 0.55f}, {Close}, {Wait, 0.1f}, {Open}, {Wait, 0.55f}},
         true,
         false,
         Up},
        {"a second close while closing changes nothing",
         {{Open}, {Wait, 0.55f}, {Close}, {Wait, 0.2f}, {Close}, {Wait, 0.08f}},
         false,
         true,
         Down},
        {"opening again starts the slide in from below",
         {{Open}, {Wait, 0.3f}, {Open}, {Wait, 0.3f}},
         true,
         false,
         OnItsWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.steps) {
            if (s.op == Open) tablet().OpenTablet();
            if (s.op == Close) tablet().CloseTablet();
            if (s.op == Wait) StepSeconds(s.seconds);
        }
        EXPECT_EQ(tablet().IsOpen(), c.open);
        EXPECT_EQ(HudShown(), c.hudShown);
        EXPECT_EQ(HudHidden(), !c.hudShown);
        EXPECT_EQ(tablet().Tablet->activeSelf(), !c.hudShown);
        EXPECT_EQ(tablet().bg->activeSelf(), !c.hudShown);
        const float y = tablet().TabletY();
        // The end positions are compared exactly, so a finished slide must land on its target
        // value and not merely close to it.
        EXPECT_TRUE(c.panel == Up     ? y == -66.f
                    : c.panel == Down ? y == -1500.f
                                      : y > -1500.f && y < -66.f)
            << "the panel stands at " << y;
        EXPECT_EQ(ShownScreen(), c.open ? 0 : -1);
        // Each case starts from a closed tablet.
        tablet().CloseTablet();
        StepSeconds(0.3f);
        // An assertion, not an expectation: if the tablet is still up, every later case would
        // start from the wrong state.
        ASSERT_FALSE(tablet().Tablet->activeSelf());
    }
}

TEST_F(TabletTest, TheHudComesBackOnlyWhenTheClosingSlideEnds) {
    ASSERT_TRUE(Tap(ui().TabletButton)) << "the HUD's tablet button opens the tablet";
    EXPECT_TRUE(HudHidden());
    EXPECT_FALSE(ui().SatisfySlider->gameObject().activeSelf()) << "the meters over the tablet are hidden";
    // Checked before any time is stepped, so the starting position must be set by the opening
    // itself and not by the first frame of the slide.
    EXPECT_FLOAT_EQ(tablet().TabletY(), -1500.f) << "the slide in starts below the screen at once";
    StepSeconds(0.25f);
    EXPECT_GT(tablet().TabletY(), -1500.f);
    EXPECT_LT(tablet().TabletY(), -66.f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(tablet().TabletY(), -66.f);

    bh::Transform* close = tablet().Tablet->transform().Find("Display/CloseTablet");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Tap(&close->gameObject())) << "the close control closes it";
    // The slide out lasts 0.25 s. This stops two frames short, at about 0.217 s, and the three
    // frames stepped below reach about 0.267 s, so the HUD must return within that gap.
    StepSeconds(0.25f - 2.f * kFrame);
    EXPECT_TRUE(HudHidden()) << "the HUD waits for the slide out";
    EXPECT_TRUE(tablet().Tablet->activeSelf());
    StepSeconds(3.f * kFrame);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(ui().SatisfySlider->gameObject().activeSelf());
    EXPECT_FALSE(tablet().bg->activeSelf());
    EXPECT_EQ(ShownScreen(), -1) << "every screen is hidden once closed";
}

TEST_F(TabletTest, OpeningShowsTheFirstScreenWithItsTabSelectedWhateverWasShownLast) {
    const std::size_t n = tablet().Screens.size();
    // The test uses tab 4 and screen 6, so at least seven screens are needed.
    ASSERT_GT(n, 6u);
    // Checks the whole row of tabs, not just the chosen one: one screen up, its marker alone lit,
    // and its tab alone not tappable. A tab left selected by an earlier switch fails here.
    const auto expectSelected = [&](int selected) {
        EXPECT_EQ(ShownScreen(), selected);
        for (std::size_t i = 0; i < n; ++i) {
            const bool is = static_cast<int>(i) == selected;
            EXPECT_EQ(Marker(tablet().HeaderButtons[i]).activeSelf(), is) << i;
            EXPECT_EQ(tablet().HeaderButtons[i]->interactable, !is) << i;
        }
    };
    tablet().OpenTablet();
    expectSelected(0);
    ASSERT_TRUE(Tap(&tablet().HeaderButtons[4]->gameObject())) << "a tab shows its screen";
    expectSelected(4);
    EXPECT_FALSE(Tap(&tablet().HeaderButtons[4]->gameObject())) << "the selected tab cannot be tapped";
    // Indices outside the screens leave the shown one alone.
    for (int bad : {-1, static_cast<int>(n), 99}) {
        tablet().ShowScreen(bad);
        expectSelected(4);
    }
    tablet().CloseTablet();
    StepSeconds(0.3f);
    tablet().OpenTablet();
    expectSelected(0);
    // The store counter's shortcut: open, then the ordering screen at once.
    tablet().ShowScreen(6);
    expectSelected(6);
    StepSeconds(0.55f);
    expectSelected(6);
    EXPECT_TRUE(tablet().IsOpen());
}

}  // namespace
}  // namespace brass::testing
