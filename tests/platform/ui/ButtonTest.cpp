/*
 * Exercises the click and press controls through real objects in the fixture's scene, with no
 * rendering or input device. Each test builds a small hierarchy, attaches listeners that write to
 * a local log or counter, drives the control with direct calls and compares what was recorded. The
 * engine and its scene come from the fixture; a frame passes only where a test calls Step. Covered
 * are listener order and removal, the conditions that block a click, nested canvas groups, and
 * listeners that alter the list or unload the scene while a click is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh {
namespace {

using UiButton = uitest::UiTest;

TEST_F(UiButton, ListenersRunInOrderAndAreRemovedById) {
    std::string log;
    Button& b = CreateObject("b").AddComponent<Button>();
    const ListenerId a = b.AddListener([&] { log += "a"; });
    const ListenerId x = b.AddListener([&] { log += "x"; });
    b.AddListener([&] { log += "c"; });
    EXPECT_EQ(b.AddListener({}), 0);  // an empty function is not a listener
    EXPECT_NE(a, x);
    EXPECT_EQ(b.ListenerCount(), 3u);
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(log, "axc");

    b.RemoveListener(x);
    b.RemoveListener(x);    // twice is harmless
    b.RemoveListener(999);  // unknown too
    log.clear();
    b.Click();
    EXPECT_EQ(log, "ac");

    b.RemoveAllListeners();
    EXPECT_EQ(b.ListenerCount(), 0u);
    EXPECT_TRUE(b.Click());  // a button without listeners still takes the tap
    // Ids are not reused after removal.
    EXPECT_NE(b.AddListener([] {}), a);
}

TEST_F(UiButton, ClickIsIgnoredWhenTheButtonCannotReact) {
    struct Case {
        const char* name;
        std::function<void(Button&, GameObject& parent, CanvasGroup& group)> lock;
    };
    // Each entry makes one change that must block the click on its own. Some act on the button,
    // others on an ancestor, so the check has to look up the hierarchy as well as at the
    // component.
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&, CanvasGroup&) { b.interactable = false; }},
        {"component disabled", [](Button& b, GameObject&, CanvasGroup&) { b.enabled(false); }},
        {"object hidden", [](Button& b, GameObject&, CanvasGroup&) { b.gameObject().SetActive(false); }},
        {"parent hidden", [](Button&, GameObject& p, CanvasGroup&) { p.SetActive(false); }},
        {"group above not interactable",
         [](Button&, GameObject&, CanvasGroup& g) { g.interactable = false; }},
        {"being destroyed", [](Button& b, GameObject&, CanvasGroup&) { Destroy(b.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // screen > panel > button, with the group on the screen two levels up.
        GameObject& screen = CreateObject("screen");
        CanvasGroup& group = screen.AddComponent<CanvasGroup>();
        GameObject& panel = CreateObject("panel", &screen.transform());
        Button& b = CreateObject("button", &panel.transform()).AddComponent<Button>();
        int clicks = 0;
        b.AddListener([&] { ++clicks; });
        // Proves the button works before the lock is applied, so the refusal below can only come
        // from that one change. This is also the single click counted at the end.
        ASSERT_TRUE(b.Click());
        c.lock(b, panel, group);
        // The button is still read here after Destroy in the last case, so destruction must be
        // deferred while the object already counts as not interactable.
        EXPECT_FALSE(b.IsInteractable());
        EXPECT_FALSE(b.Click());
        EXPECT_EQ(clicks, 1);
        Destroy(screen);
        // Lets the deferred destruction finish before the next case builds objects with the same
        // names.
        engine.Step();
    }
}

TEST_F(UiButton, CanvasGroupsStackUpToOneThatIgnoresItsParents) {
    GameObject& outer = CreateObject("outer");
    CanvasGroup& og = outer.AddComponent<CanvasGroup>();
    og.alpha = 0.5f;
    GameObject& inner = CreateObject("inner", &outer.transform());
    CanvasGroup& ig = inner.AddComponent<CanvasGroup>();
    ig.alpha = 0.5f;
    Button& b = CreateObject("b", &inner.transform()).AddComponent<Button>();

    // The alphas multiply up the chain: 0.5 * 0.5 = 0.25. Once the inner group ignores its
    // parents, its own 0.5 is all that is left.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b.gameObject()), 0.25f);
    og.interactable = false;
    og.blocksRaycasts = false;
    EXPECT_FALSE(b.Click());
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(b.gameObject()));
    // The inner group cuts the chain: the outer one no longer applies.
    ig.ignoreParentGroups = true;
    EXPECT_TRUE(b.Click());
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(b.gameObject()));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b.gameObject()), 0.5f);
    // A disabled group does not count, even one that would lock.
    ig.ignoreParentGroups = false;
    ig.interactable = false;
    // The outer group is opened again so that the disabled inner one is the only possible lock.
    og.interactable = true;
    ig.enabled(false);
    EXPECT_TRUE(b.Click());
}

TEST_F(UiButton, ListenersChangingTheListDoNotDisturbTheCurrentClick) {
    Button& b = CreateObject("b").AddComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the lambda, which captures them by reference and reads the ids at click
    // time, after both have been assigned.
    ListenerId self = 0, later = 0;
    self = b.AddListener([&] {
        calls.push_back("once");
        // The lambda goes on using its captures after removing itself, so the click has to keep
        // the callable alive until it returns.
        b.RemoveListener(self);
        b.RemoveListener(later);  // removed during the call: still runs this time
        b.AddListener([&] { calls.push_back("added"); });
    });
    later = b.AddListener([&] { calls.push_back("later"); });
    b.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "later"}));
    calls.clear();
    b.Click();
    // The first click removed both original listeners and added one, so only that one is left to
    // run.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(UiButton, AListenerMayUnloadTheSceneThatHoldsTheButton) {
    engine.scenes().Register("Next", [](Scene&) {});
    Button& b = MakeButton(CreateObject("root"), "Quit", "Quit");
    int after = 0;
    // The load happens inside Click and takes the button with it. Click must therefore touch no
    // member of the button afterwards, and the test does not use b again either.
    b.AddListener([&] { engine.scenes().LoadSceneNow("Next"); });
    b.AddListener([&] { ++after; });  // captured before the button went away: still runs
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.scene().FindAny("Quit"), nullptr);
}

TEST_F(UiButton, PressButtonHoldsUntilReleasedOrHidden) {
    std::string log;
    PressButton& p = CreateObject("drill").AddComponent<PressButton>();
    p.AddDownListener([&] { log += "v"; });
    p.AddUpListener([&] { log += "^"; });

    p.Release();  // no press yet
    p.Press();
    p.Press();  // already down
    EXPECT_TRUE(p.pressed());
    p.Release();
    p.Release();
    // Five calls leave one pair in the log: a release without a press and a repeated press or
    // release notify nobody.
    EXPECT_EQ(log, "v^");

    // Hiding the object ends the press.
    p.Press();
    p.gameObject().SetActive(false);
    EXPECT_FALSE(p.pressed());
    EXPECT_EQ(log, "v^v^");
    p.Press();  // hidden: no press
    EXPECT_EQ(log, "v^v^");

    // Losing interactivity while held ends the press at the next frame.
    p.gameObject().SetActive(true);
    engine.Step();
    p.Press();
    p.interactable = false;
    engine.Step();
    EXPECT_FALSE(p.pressed());
    EXPECT_EQ(log, "v^v^v^");
    p.Press();
    EXPECT_EQ(log, "v^v^v^");

    // One call empties both the down and the up list.
    p.RemoveAllListeners();
    EXPECT_EQ(p.DownListenerCount() + p.UpListenerCount(), 0u);
}

}  // namespace
}  // namespace bh
