#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/hud/HudInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"

namespace brass::desktop {
namespace {

// A 960 x 540 window shows the 1920 x 1080 reference canvas at half size; the canvas centre is (480, 270).
const Vec2 kWindow{960.f, 540.f};
const Vec2 kCentre = kWindow * 0.5f;

class HudInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
        canvas = &bh::MakeCanvas("Hud", 0);
        canvas->GetComponent<bh::RectTransform>()->Stretch();
        input.SetView(engine.scenes().activeScene(), kWindow, false);
    }
    // A box of `size` canvas pixels whose centre sits `pos` from its parent's centre.
    bh::GameObject& Box(bh::GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
        return bh::MakeUiObject(parent, name, Vec2(0.5f), Vec2(0.5f), pos, size);
    }
    bh::GameObject& Box(const char* name, Vec2 pos, Vec2 size) {
        return Box(canvas->gameObject(), name, pos, size);
    }
    void Tap(Vec2 p) {
        input.OnPointerDown(p);
        input.OnPointerUp(p);
    }

    bh::Engine engine;
    bh::Canvas* canvas = nullptr;
    HudInput input;
};

TEST_F(HudInputTest, AButtonOrToggleTapsOnlyWhenReleasedOverIt) {
    int clicks = 0;
    bh::Button& b =
        bh::MakeButton(canvas->gameObject(), "b", "B", {-300.f, 0.f}, {200.f, 100.f}, [&] { ++clicks; });
    bh::GameObject& t = Box("t", {300.f, 0.f}, {100.f, 100.f});
    auto& toggle = t.AddComponent<bh::Toggle>();
    std::vector<bool> heard;
    toggle.AddListener([&](bool on) { heard.push_back(on); });
    const Vec2 onButton{330.f, 270.f}, onToggle{630.f, 270.f};

    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    Tap(onToggle);
    Tap(onToggle);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Slid off before the release: nothing.
    input.OnPointerDown(onButton);
    EXPECT_EQ(input.pressedObject(), &b.gameObject());
    input.OnPointerMove(onToggle);
    input.OnPointerUp(onToggle);
    input.OnPointerDown(onToggle);
    input.OnPointerUp(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(toggle.isOn());

    // A locked group over the toggle keeps it as it is.
    t.AddComponent<bh::CanvasGroup>().interactable = false;
    Tap(onToggle);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HudInputTest, ASliderFollowsThePressThroughItsSetter) {
    // 400 x 40 canvas pixels: window x 380 to 580.
    auto& slider = Box("s", {0.f, 0.f}, {400.f, 40.f}).AddComponent<bh::Slider>();
    slider.minValue = 0.f;
    slider.maxValue = 100.f;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });

    input.OnPointerDown({430.f, 270.f});
    EXPECT_FLOAT_EQ(slider.value(), 25.f);
    input.OnPointerMove({530.f, 400.f});  // off the slider, still held
    EXPECT_FLOAT_EQ(slider.value(), 75.f);
    input.OnPointerMove({900.f, 270.f});
    input.OnPointerMove({950.f, 270.f});  // past the end: the value stays at the top
    input.OnPointerUp({950.f, 270.f});
    EXPECT_EQ(heard, (std::vector<float>{25.f, 75.f, 100.f}));
    input.OnPointerMove({380.f, 270.f});  // no longer held
    EXPECT_FLOAT_EQ(slider.value(), 100.f);

    slider.interactable = false;
    input.OnPointerDown({430.f, 270.f});
    input.OnPointerUp({430.f, 270.f});
    EXPECT_FLOAT_EQ(slider.value(), 100.f);
    EXPECT_EQ(heard.size(), 3u);
}

// A 400 x 400 view (window 380..580 x 170..370) over a 1200 px tall list: 800 canvas px (400 window px) to
// scroll. Its first item sits near the top of the list, the last near its bottom.
struct ScrollFixture {
    bh::ScrollRect* scroll;
    bh::Button* first;
    bh::Button* last;
    int firstClicks = 0;
};

class HudScrollTest : public HudInputTest {
protected:
    void SetUp() override {
        HudInputTest::SetUp();
        bh::GameObject& view = Box("view", {0.f, 0.f}, {400.f, 400.f});
        view.AddComponent<bh::Image>().color = bh::Color::Black();
        f.scroll = &view.AddComponent<bh::ScrollRect>();
        bh::GameObject& content =
            bh::MakeUiObject(view, "content", {0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 1200.f});
        f.scroll->content = content.GetComponent<bh::RectTransform>();
        f.first = &bh::MakeButton(content, "first", "1", {0.f, -100.f}, {300.f, 100.f},
                                  [this] { ++f.firstClicks; });
        auto& r = *f.first->GetComponent<bh::RectTransform>();
        r.anchorMin = r.anchorMax = {0.5f, 1.f};
        f.last = &bh::MakeButton(content, "last", "N", {0.f, 100.f}, {300.f, 100.f});
        auto& l = *f.last->GetComponent<bh::RectTransform>();
        l.anchorMin = l.anchorMax = {0.5f, 0.f};
    }
    ScrollFixture f;
};

TEST_F(HudScrollTest, TheViewPlacesAndClipsItsContent) {
    const bh::Scene& scene = *engine.scenes().activeScene();
    // The object under a point, in a layout kept alive for the answer.
    const auto objectAt = [&](Vec2 p) -> bh::GameObject* {
        const std::vector<HudNode> nodes = LayOutHud(scene, kWindow, false);
        const HudNode* hit = TargetAt(nodes, p);
        return hit ? hit->object : nullptr;
    };
    // At the top the first item shows 100 canvas px under the view's top edge; the last is clipped away.
    EXPECT_EQ(objectAt({480.f, 220.f}), &f.first->gameObject());
    EXPECT_EQ(objectAt({480.f, 720.f}), nullptr) << "drawn outside the view";
    EXPECT_EQ(objectAt({480.f, 320.f}), &f.scroll->gameObject());

    f.scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_EQ(objectAt({480.f, 320.f}), &f.last->gameObject());
    EXPECT_EQ(objectAt({480.f, 220.f}), &f.scroll->gameObject());
}

TEST_F(HudScrollTest, TheWheelScrollsByStepsAndStopsAtTheEnds) {
    const Vec2 over{480.f, 220.f};  // over the first item: the wheel reaches the view around it
    EXPECT_TRUE(input.OnWheel(over, {0.f, -1.f}));
    EXPECT_NEAR(f.scroll->normalizedPosition.y, 1.f - HudInput::kWheelStep / 800.f, 1e-5f);
    for (int i = 0; i < 30; ++i) input.OnWheel(over, {0.f, -1.f});
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 0.f);
    for (int i = 0; i < 30; ++i) input.OnWheel(over, {0.f, 3.f});
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 1.f);
    EXPECT_FALSE(input.OnWheel({50.f, 50.f}, {0.f, -1.f})) << "no view under the pointer";
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 1.f);
}

TEST_F(HudScrollTest, ADragScrollsInsteadOfTapping) {
    input.OnPointerDown({480.f, 220.f});
    input.OnPointerMove({480.f, 215.f});  // within the threshold: still a tap
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 1.f);
    input.OnPointerMove({480.f, 120.f});  // the list dragged up 100 of its 400 window px
    EXPECT_NEAR(f.scroll->normalizedPosition.y, 0.75f, 1e-5f);
    input.OnPointerMove({480.f, 220.f});
    EXPECT_NEAR(f.scroll->normalizedPosition.y, 1.f, 1e-5f);
    input.OnPointerUp({480.f, 220.f});
    EXPECT_EQ(f.firstClicks, 0) << "a drag that ends where it began is no tap";
    input.OnPointerDown({480.f, 220.f});
    input.OnPointerMove({480.f, 520.f});  // pulled down past the top: it stays there
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 1.f);
    input.OnPointerUp({480.f, 520.f});
    Tap({480.f, 220.f});
    EXPECT_EQ(f.firstClicks, 1);

    // A locked group over the view stops scrolling.
    f.scroll->gameObject().AddComponent<bh::CanvasGroup>().interactable = false;
    EXPECT_FALSE(input.OnWheel({480.f, 220.f}, {0.f, -1.f}));
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition.y, 1.f);
}

TEST_F(HudInputTest, AnInputFieldTakesTypingWhileFocused) {
    auto& field = Box("name", {0.f, 0.f}, {600.f, 80.f}).AddComponent<bh::InputField>();
    field.characterLimit = 5;
    std::vector<std::string> ended;
    field.AddEndEditListener([&](const std::string& s) { ended.push_back(s); });

    EXPECT_FALSE(input.OnText("x")) << "typing before the field is focused";
    EXPECT_FALSE(input.WantsText());
    Tap(kCentre);
    ASSERT_TRUE(input.WantsText());
    EXPECT_TRUE(input.OnText("h\xC3\xA9"));  // "hé"
    input.OnText("llo!");
    EXPECT_EQ(field.text(), "h\xC3\xA9llo");  // cut at five characters
    input.OnKey(HudKey::Backspace);
    input.OnKey(HudKey::Backspace);
    input.OnKey(HudKey::Backspace);
    input.OnKey(HudKey::Backspace);
    EXPECT_EQ(field.text(), "h") << "Backspace removes a whole character";
    EXPECT_TRUE(input.OnKey(HudKey::Enter));
    EXPECT_EQ(ended, (std::vector<std::string>{"h"}));
    EXPECT_FALSE(input.WantsText());
    EXPECT_FALSE(input.OnKey(HudKey::Backspace));
    EXPECT_EQ(field.text(), "h");

    // A field focused again selects its text, so the first key replaces it; another tap on it puts the caret
    // at the end. A press elsewhere ends the edit too; a hidden field takes no more typing.
    Tap(kCentre);
    EXPECT_TRUE(field.selected());
    input.OnText("i");
    EXPECT_EQ(field.text(), "i") << "the first key replaces the selected text";
    Tap(kCentre);
    input.OnText("t");
    EXPECT_EQ(field.text(), "it");
    Tap({20.f, 20.f});
    EXPECT_EQ(ended, (std::vector<std::string>{"h", "it"}));
    Tap(kCentre);
    input.OnKey(HudKey::Backspace);
    EXPECT_EQ(field.text(), "") << "Backspace takes the selected text away";
    input.OnText("hi");
    field.gameObject().SetActive(false);
    EXPECT_FALSE(input.WantsText());
    EXPECT_FALSE(input.OnText("j"));
    EXPECT_EQ(field.text(), "hi");
}

TEST_F(HudInputTest, APressButtonHearsThePressAndTheReleaseAnywhere) {
    bh::GameObject& o = Box("mop", {0.f, 0.f}, {200.f, 200.f});
    o.AddComponent<bh::Image>();
    auto& press = o.AddComponent<bh::PressButton>();
    std::string heard;
    press.AddDownListener([&] { heard += "v"; });
    press.AddUpListener([&] { heard += "^"; });

    EXPECT_TRUE(input.OnPointerDown(kCentre));
    EXPECT_TRUE(press.pressed());
    input.OnPointerMove({10.f, 10.f});
    input.OnPointerUp({10.f, 10.f});
    EXPECT_EQ(heard, "v^");
    input.OnPointerDown(kCentre);
    input.CancelPointer();
    EXPECT_EQ(heard, "v^v^");

    press.interactable = false;
    input.OnPointerDown(kCentre);
    input.OnPointerUp(kCentre);
    EXPECT_EQ(heard, "v^v^");
}

TEST_F(HudInputTest, AColourPickerPicksTheHueUnderThePress) {
    // 600 canvas px wide: window x 330 to 630.
    auto& picker = Box("paint", {0.f, 0.f}, {600.f, 200.f}).AddComponent<bh::ColorPicker>();
    std::vector<bh::Color> heard;
    picker.AddListener([&](bh::Color c) { heard.push_back(c); });
    input.OnPointerDown({480.f, 250.f});
    float h, s, v;
    picker.GetHSV(h, s, v);
    EXPECT_NEAR(h, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(s, 1.f) << "a pick on the strip of a white picker shows the hue";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].r, 0.f, 1e-4f);  // cyan
    EXPECT_NEAR(heard[0].g, 1.f, 1e-4f);
    input.OnPointerMove({330.f, 250.f});
    input.OnPointerUp({330.f, 250.f});
    picker.GetHSV(h, s, v);
    EXPECT_NEAR(h, 0.f, 1e-4f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HudInputTest, CapturesFollowsTheHitTargets) {
    bh::MakeButton(canvas->gameObject(), "b", "B", {0.f, 0.f}, {200.f, 100.f});
    EXPECT_TRUE(input.Captures(kCentre));
    EXPECT_FALSE(input.Captures({20.f, 20.f}));
    EXPECT_FALSE(input.OnPointerDown({20.f, 20.f})) << "a press on the world is not the HUD's";
    input.OnPointerUp({20.f, 20.f});
    input.OnPointerDown(kCentre);
    EXPECT_TRUE(input.Captures({20.f, 20.f})) << "a HUD press keeps the pointer until it ends";
    input.OnPointerUp({20.f, 20.f});
    EXPECT_FALSE(input.Captures({20.f, 20.f}));
}

TEST(HudText, DropLastCharacterKeepsWholeCharacters) {
    EXPECT_EQ(DropLastCharacter(""), "");
    EXPECT_EQ(DropLastCharacter("ab"), "a");
    EXPECT_EQ(DropLastCharacter("a\xE2\x82\xAC"), "a");    // "a€"
    EXPECT_EQ(DropLastCharacter("\xF0\x9F\x98\x80"), "");  // one four-byte emoji
}

}  // namespace
}  // namespace brass::desktop
