/*
 * Drives the UI widgets through code setters and through taps, drags, typing and scrolling, then
 * compares their state with what their listeners heard. Each test gets its own engine and empty
 * loaded scene from the fixture, and adds widgets as components of objects created there.
 * Listeners write into locals captured by reference, so the checks cover the number of
 * notifications, and often their order and values, as well as the final state. The text translator
 * is the exception to this isolation: it is set statically on the Text class, so the test that
 * installs one also removes it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh {
namespace {

using UiWidget = uitest::UiTest;

TEST_F(UiWidget, ToggleNotifiesOnChangeOnly) {
    Toggle& t = CreateObject("t").AddComponent<Toggle>();
    std::vector<bool> heard;
    t.AddListener([&](bool on) { heard.push_back(on); });
    t.isOn(true);
    t.isOn(true);
    // Turning it off silently makes the tap below an off-to-on change, which is the second true in
    // heard; the repeated isOn(true) above adds nothing.
    t.SetIsOnWithoutNotify(false);
    t.Click();
    t.interactable = false;
    t.Click();
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(UiWidget, ToggleGroupKeepsOneOn) {
    GameObject& tabs = CreateObject("tabs");
    ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::string log;
    for (const char* name : {"a", "b", "c"}) {
        Toggle& x = CreateObject(name, &tabs.transform()).AddComponent<Toggle>();
        x.group = &group;
        // The name is captured by value because the loop variable changes with each pass, while
        // the log is shared by reference.
        x.AddListener([&log, name](bool on) { log += std::string(name) + (on ? "+" : "-"); });
        t.push_back(&x);
    }
    t[0]->isOn(true);
    t[2]->gameObject().SetActive(false);  // hidden members still belong
    t[2]->Click();                        // but a hidden one ignores taps
    t[1]->Click();
    EXPECT_EQ(log, "a+a-b+");  // the others turn off before the new one reports
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{t[1]}));

    t[1]->Click();  // the one that is on stays on
    EXPECT_TRUE(t[1]->isOn());
    group.allowSwitchOff = true;
    t[1]->Click();
    EXPECT_FALSE(group.AnyTogglesOn());

    // The second call has to turn off a member whose object is still inactive, so hiding a toggle
    // does not exempt it from the one-on rule.
    t[2]->isOn(true);  // set from code, hidden or not
    t[0]->isOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{t[0]}));
    // Joining a group while on turns the group's others off.
    Toggle& late = CreateObject("late", &tabs.transform()).AddComponent<Toggle>();
    // It has no group yet, so t[0] stays on until SetGroup applies the rule.
    late.isOn(true);
    late.SetGroup(&group);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&late}));
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    // A destroyed group reads as none.
    Destroy(group);
    engine.Step();
    EXPECT_EQ(late.group.get(), nullptr);
    // With the group gone nothing links the two toggles, so turning the second on leaves the first
    // on.
    t[0]->isOn(true);
    late.isOn(true);
    EXPECT_TRUE(t[0]->isOn());
}

TEST_F(UiWidget, SliderClampsRoundsAndNotifies) {
    Slider& s = CreateObject("s").AddComponent<Slider>();
    s.minValue = 2.f;
    s.maxValue = 10.f;
    std::vector<float> heard;
    s.AddListener([&](float v) { heard.push_back(v); });
    struct Case {
        bool whole;
        float set;
        float expected;
    };
    // Whole numbers round to the nearest, with the half in 4.5 going up to 5, and results stay
    // within 2 to 10. Each row ends on a value different from the one before, so all seven notify.
    const Case cases[] = {
        {false, 5.5f, 5.5f}, {false, -3.f, 2.f}, {false, 11.f, 10.f}, {true, 4.4f, 4.f},
        {true, 4.5f, 5.f},   {true, 9.8f, 10.f}, {true, 1.f, 2.f},
    };
    for (const Case& c : cases) {
        s.wholeNumbers = c.whole;
        s.value(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{5.5f, 2.f, 10.f, 4.f, 5.f, 10.f, 2.f}));
    s.value(2.f);  // unchanged: no notification
    EXPECT_EQ(heard.size(), 7u);

    s.wholeNumbers = false;
    // A quarter of the way along 2 to 10 is 2 + 0.25 * 8 = 4. This is the eighth notification; the
    // silent set to 8 below adds none.
    s.normalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s.value(), 4.f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
    s.SetValueWithoutNotify(8.f);
    EXPECT_EQ(heard.size(), 8u);
    s.maxValue = 6.f;  // narrowing the range narrows the value read back
    EXPECT_FLOAT_EQ(s.value(), 6.f);

    // The range is now 2 to 6, so the midpoint is 2 + 0.5 * 4 = 4.
    EXPECT_TRUE(s.Drag(0.5f));
    EXPECT_FLOAT_EQ(s.value(), 4.f);
    // The slider's own interactable flag is untouched: a group on the same object is enough to
    // refuse the drag.
    s.gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(s.Drag(1.f));
    EXPECT_FLOAT_EQ(s.value(), 4.f);
}

TEST_F(UiWidget, InputFieldCharacterLimitAndEditEvents) {
    InputField& f = CreateObject("name").AddComponent<InputField>();
    std::vector<std::string> changed, ended;
    f.AddValueChangedListener([&](const std::string& s) { changed.push_back(s); });
    f.AddEndEditListener([&](const std::string& s) { ended.push_back(s); });
    f.characterLimit = 5;
    struct Case {
        std::string set;
        std::string expected;
    };
    // The limit of 5 applies to each row. In UTF-8, "Zoë's" takes six bytes and the five Japanese
    // characters take fifteen, so a byte count would cut both too early.
    const Case cases[] = {
        {"Bob", "Bob"},
        {"Bobby Tables", "Bobby"},
        {"Zoë's Arcade", "Zoë's"},  // counts characters, not bytes
        {"日本語のゲーム", "日本語のゲ"},
    };
    for (const Case& c : cases) {
        f.text(c.set);
        EXPECT_EQ(f.text(), c.expected);
    }
    f.text("日本語のゲーム!");  // cuts to the same text: no notification
    EXPECT_EQ(changed, (std::vector<std::string>{"Bob", "Bobby", "Zoë's", "日本語のゲ"}));

    // Zero means no limit: the typed text is appended to "A" and all eleven characters stay.
    f.characterLimit = 0;
    f.text("A");
    EXPECT_TRUE(f.TypeText("rcade Hall"));
    EXPECT_EQ(f.text(), "Arcade Hall");
    f.Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"Arcade Hall"}));

    // This blocks typing and submitting, so ended keeps its single entry, but not setting the text
    // from code.
    f.interactable = false;
    EXPECT_FALSE(f.TypeText("!"));
    f.Submit();
    EXPECT_EQ(ended.size(), 1u);
    f.text("code still sets it");
    EXPECT_EQ(f.text(), "code still sets it");
}

TEST_F(UiWidget, ColorPickerHsvRoundTripKeepsHueThroughGrey) {
    ColorPicker& p = CreateObject("paint").AddComponent<ColorPicker>();
    int heard = 0;
    p.AddListener([&](Color) { ++heard; });
    struct Case {
        float h, s, v;
    };
    // Saturation and value are above zero in every case; otherwise the colour would carry no hue
    // to recover.
    for (const Case& c :
         {Case{0.f, 1.f, 1.f}, Case{0.3f, 0.5f, 0.8f}, Case{0.66f, 0.25f, 0.4f}, Case{0.95f, 1.f, 0.1f}}) {
        p.SetHSV(c.h, c.s, c.v);
        // Through the colour and back.
        ColorPicker& q = CreateObject("check").AddComponent<ColorPicker>();
        // A fresh picker has to work the hue out from the colour alone, since it never saw the
        // values given to p. It has no listener, so heard counts only p's four changes.
        q.color(p.color());
        float h, s, v;
        q.GetHSV(h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4f);
        EXPECT_NEAR(s, c.s, 1e-4f);
        EXPECT_NEAR(v, c.v, 1e-4f);
    }
    EXPECT_EQ(heard, 4);

    p.color(Color{0.2f, 0.4f, 0.9f, 0.5f});
    float h0, s0, v0;
    p.GetHSV(h0, s0, v0);
    // Grey and black have equal channels and so no hue of their own; the picker has to remember h0
    // separately from the colour.
    p.SetHSV(h0, 0.f, v0);   // to grey...
    p.SetHSV(h0, 0.f, 0.f);  // ...and black
    float h, s, v;
    p.GetHSV(h, s, v);
    EXPECT_NEAR(h, h0, 1e-5f);
    // The value is the largest channel, 0.9, so restoring saturation and value brings blue back to
    // 0.9. Alpha stays at 0.5 throughout, as SetHSV does not take one.
    p.SetHSV(h, s0, v0);  // back to the colour
    EXPECT_NEAR(p.color().b, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(p.color().a, 0.5f);
    p.color(Color::Black());  // a colour with no hue keeps the picker's hue
    p.GetHSV(h, s, v);
    EXPECT_NEAR(h, h0, 1e-5f);
    EXPECT_EQ(v, 0.f);
}

TEST_F(UiWidget, ScrollRectMovesOnlyEnabledAxesWithinRange) {
    ScrollRect& r = CreateObject("list").AddComponent<ScrollRect>();
    std::vector<Vec2> heard;
    r.AddListener([&](Vec2 p) { heard.push_back(p); });
    // The vertical position starts at 1, so moving by -0.3 gives 0.7.
    r.ScrollBy({0.5f, -0.3f});
    EXPECT_FLOAT_EQ(r.normalizedPosition.x, 0.f);  // horizontal is off
    EXPECT_FLOAT_EQ(r.normalizedPosition.y, 0.7f);
    r.ScrollBy({0.f, -5.f});
    EXPECT_FLOAT_EQ(r.normalizedPosition.y, 0.f);
    r.ScrollBy({0.f, -1.f});  // already at the end
    r.horizontal = true;
    // Horizontal goes from 0 to 2 and is clamped to 1, while vertical rises from 0 to 0.25. Of the
    // four scrolls, the one already at the end moved nothing, hence three notifications.
    r.ScrollBy({2.f, 0.25f});
    EXPECT_EQ(r.normalizedPosition, Vec2(1.f, 0.25f));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiWidget, TextTermsFollowTheTranslator) {
    std::map<std::string, std::string, std::less<>> table{{"menu.start", "Start"}};
    // Declared after the table, this is destroyed before it, so the translator is removed while
    // the map it refers to still exists.
    struct Uninstall {
        ~Uninstall() { Text::SetTranslator({}); }
    } uninstall;
    Text::SetTranslator([&](std::string_view term) -> std::optional<std::string> {
        // The map's transparent comparator lets a string_view be looked up without building a
        // string.
        auto it = table.find(term);
        if (it == table.end()) return std::nullopt;
        return it->second;
    });
    Text& t = CreateObject("label").AddComponent<Text>();
    t.text = "placeholder";
    t.SetTerm("menu.missing");
    EXPECT_EQ(t.text, "placeholder");  // unknown term: left as it was
    t.SetTerm("menu.start");
    EXPECT_EQ(t.text, "Start");
    // A language switch reaches a hidden label when it is shown again.
    t.gameObject().SetActive(false);
    table["menu.start"] = "Démarrer";
    t.gameObject().SetActive(true);
    EXPECT_EQ(t.text, "Démarrer");
    // A word with a number after it keeps the number through a switch; a plain term drops it again.
    t.SetTerm("menu.start", " 3");
    EXPECT_EQ(t.text, "Démarrer 3");
    table["menu.start"] = "Start";
    // The table change alone is not a signal to the label; this looks the stored term up again and
    // puts the " 3" back after it.
    t.Retranslate();
    EXPECT_EQ(t.text, "Start 3");
    t.SetTerm("menu.start");
    EXPECT_EQ(t.text, "Start");

    Text::SetTranslator({});
    EXPECT_FALSE(Text::HasTranslator());
    // Without a translator the term is still recorded, but the text keeps its last words.
    t.SetTerm("menu.other");
    EXPECT_EQ(t.text, "Start");
    EXPECT_EQ(t.term, "menu.other");
}

}  // namespace
}  // namespace bh
