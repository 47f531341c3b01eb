#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "frontend/hud/Hud.h"
#include "frontend/hud/HudIcons.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

namespace brass::desktop {
namespace {

// A 960 x 540 window shows the 1920 x 1080 reference canvas at half size.
const Vec2 kWindow{960.f, 540.f};

class DesktopHud : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](bh::Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    void TearDown() override { SetUiScale(1.f); }
    bh::Canvas& MakeCanvas(const char* name, int order) {
        bh::Canvas& c = bh::MakeCanvas(name, order);
        c.GetComponent<bh::RectTransform>()->Stretch();
        return c;
    }
    const bh::Scene& scene() { return *engine.scenes().activeScene(); }
    bh::Button* At(Vec2 p, bool worldAsOverlay = false) {
        return ButtonAt(scene(), kWindow, worldAsOverlay, p);
    }

    bh::Engine engine;
};

TEST_F(DesktopHud, TapsMapFromWindowPixelsWithYDown) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    // 300 canvas pixels above the centre: window y = 270 - 150 = 120.
    bh::Button& b = bh::MakeButton(canvas.gameObject(), "b", "B", {0.f, 300.f}, {240.f, 80.f});
    EXPECT_EQ(At({480.f, 120.f}), &b);
    EXPECT_EQ(At({480.f - 59.f, 120.f + 19.f}), &b);  // just inside the corner (120 x 40 window pixels)
    EXPECT_EQ(At({480.f - 61.f, 120.f}), nullptr);
    EXPECT_EQ(At({480.f, 420.f}), nullptr);  // the spot mirrored in y
}

TEST_F(DesktopHud, TheTopmostTargetTakesTheTap) {
    bh::Canvas& low = MakeCanvas("Low", 0);
    bh::Canvas& high = MakeCanvas("High", 5);
    bh::Button& under = bh::MakeButton(low.gameObject(), "under", "U");
    bh::Button& first = bh::MakeButton(high.gameObject(), "first", "F");
    bh::Button& later = bh::MakeButton(high.gameObject(), "later", "L");
    const Vec2 centre = kWindow * 0.5f;
    // The higher sorting order draws on top, and there the later sibling.
    EXPECT_EQ(At(centre), &later);
    later.gameObject().SetActive(false);
    EXPECT_EQ(At(centre), &first);
    high.sortingOrder = -1;
    EXPECT_EQ(At(centre), &under);
    high.sortingOrder = 5;

    // A clear shield on top swallows the tap; one that does not catch taps lets it through.
    bh::Image& shield = bh::MakePanel(high.gameObject(), "shield", bh::Color::Clear());
    EXPECT_EQ(At(centre), nullptr);
    shield.raycastTarget = false;
    EXPECT_EQ(At(centre), &first);
}

TEST_F(DesktopHud, LockedButtonsTakeNoTap) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    bh::Button& b = bh::MakeButton(canvas.gameObject(), "b", "B");
    const Vec2 centre = kWindow * 0.5f;
    b.interactable = false;
    EXPECT_EQ(At(centre), nullptr);
    b.interactable = true;
    auto& group = canvas.gameObject().AddComponent<bh::CanvasGroup>();
    group.interactable = false;
    EXPECT_EQ(At(centre), nullptr);
    group.interactable = true;
    EXPECT_EQ(At(centre), &b);
}

TEST_F(DesktopHud, WorldCanvasesTakeTapsOnlyAsAnOverlay) {
    bh::Canvas& hud = MakeCanvas("Hud", 0);
    bh::Canvas& screen = MakeCanvas("Screen", 9);
    screen.renderMode = bh::Canvas::RenderMode::WorldSpace;
    bh::Button& onScreen = bh::MakeButton(screen.gameObject(), "s", "S", {0.f, 0.f});
    bh::Button& onHud = bh::MakeButton(hud.gameObject(), "h", "H", {0.f, 300.f});
    const Vec2 centre = kWindow * 0.5f;
    EXPECT_EQ(At(centre), nullptr);
    EXPECT_EQ(At(centre, true), &onScreen);
    // The flat world canvas lies under the HUD whatever its sorting order.
    bh::MakeButton(hud.gameObject(), "cover", "C");
    EXPECT_NE(At(centre, true), &onScreen);
    EXPECT_EQ(At({480.f, 120.f}, true), &onHud);
}

TEST_F(DesktopHud, OnlyTheScreenOfTheCounterLookedThroughShowsFlat) {
    // Two counters' screens at one spot; only the one whose camera is on takes the tap.
    bh::Button* buttons[2] = {};
    bh::GameObject* cameras[2] = {};
    for (int i = 0; i < 2; ++i) {
        bh::Canvas& screen = MakeCanvas(i == 0 ? "MembersScreen" : "StoreScreen", 3);
        screen.renderMode = bh::Canvas::RenderMode::WorldSpace;
        bh::GameObject& camera = engine.scenes().activeScene()->CreateObject("Camera");
        screen.worldCamera = &camera.AddComponent<bh::Camera>();
        camera.SetActive(false);
        cameras[i] = &camera;
        buttons[i] = &bh::MakeButton(screen.gameObject(), "b", "B", {0.f, 0.f});
    }
    const Vec2 centre = kWindow * 0.5f;
    for (int open = 0; open < 2; ++open) {
        cameras[open]->SetActive(true);
        cameras[1 - open]->SetActive(false);
        EXPECT_EQ(At(centre, true), buttons[open]) << open;
    }
}

TEST_F(DesktopHud, CanvasGroupsDecideWhatCatchesTaps) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    bh::Button& under = bh::MakeButton(canvas.gameObject(), "under", "U");
    bh::GameObject& cover = bh::MakePanel(canvas.gameObject(), "cover", bh::Color::Clear()).gameObject();
    bh::GameObject& badge = bh::MakeImage(cover, "badge", "", {0.f, 0.f}, {40.f, 40.f}).gameObject();
    const Vec2 centre = kWindow * 0.5f;
    const Vec2 besideBadge = centre + Vec2(50.f, 0.f);
    EXPECT_EQ(At(centre), nullptr);

    // A group that lets hits through opens the whole cover...
    auto& group = cover.AddComponent<bh::CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(At(centre), &under);
    // ...except below a group that ignores its parents and blocks again.
    auto& own = badge.AddComponent<bh::CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_EQ(At(centre), nullptr);
    EXPECT_EQ(At(besideBadge), &under);
    own.enabled(false);
    EXPECT_EQ(At(centre), &under);

    // A locked group still blocks: it stops the tap without passing it down.
    group.blocksRaycasts = true;
    group.interactable = false;
    cover.GetComponent<bh::Image>()->raycastTarget = false;
    badge.GetComponent<bh::Image>()->raycastTarget = false;
    auto& toggle = bh::MakeUiObject(cover, "toggle", Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(80.f))
                       .AddComponent<bh::Toggle>();
    EXPECT_EQ(At(centre), nullptr) << "the toggle on top takes the hit";
    EXPECT_EQ(At(besideBadge), &under);
    toggle.enabled(false);
    EXPECT_EQ(At(centre), &under);
}

TEST_F(DesktopHud, TheUiScaleGrowsTheHudAboutItsAnchors) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    // 240 x 80 canvas pixels at the centre: 120 x 40 window pixels at scale 1.
    bh::Button& b = bh::MakeButton(canvas.gameObject(), "b", "B");
    bh::Button& corner = bh::MakeButton(canvas.gameObject(), "corner", "C", {120.f, -40.f}, {240.f, 80.f});
    auto& r = *corner.GetComponent<bh::RectTransform>();
    r.anchorMin = r.anchorMax = {0.f, 1.f};  // its box's top-left at the top-left corner
    const Vec2 centre = kWindow * 0.5f;
    EXPECT_EQ(At(centre + Vec2(100.f, 0.f)), nullptr);
    EXPECT_EQ(At({200.f, 60.f}), nullptr);

    SetUiScale(2.f);
    EXPECT_FLOAT_EQ(UiScale(), 2.f);
    EXPECT_EQ(At(centre + Vec2(100.f, 0.f)), &b);
    EXPECT_EQ(At(centre + Vec2(121.f, 0.f)), nullptr);
    EXPECT_EQ(At({200.f, 60.f}), &corner) << "a corner button grows from its corner";
    EXPECT_EQ(At({245.f, 60.f}), nullptr);

    SetUiScale(10.f);
    EXPECT_FLOAT_EQ(UiScale(), kMaxUiScale);
    SetUiScale(0.f);
    EXPECT_FLOAT_EQ(UiScale(), kMinUiScale);
    SetUiScale(std::nanf(""));
    EXPECT_FLOAT_EQ(UiScale(), 1.f);

    // A world canvas shown flat keeps its own size.
    SetUiScale(2.f);
    canvas.renderMode = bh::Canvas::RenderMode::WorldSpace;
    EXPECT_EQ(At(centre + Vec2(100.f, 0.f), true), nullptr);
    EXPECT_EQ(At(centre + Vec2(50.f, 0.f), true), &b);
}

TEST(DesktopHudIcons, SpriteIdsPickIconsByTheirWords) {
    struct Case {
        const char* id;
        IconKind kind;
        char letter;
    };
    const Case cases[] = {
        {"", IconKind::Plain, 0},
        {"face/happy", IconKind::HappyFace, 0},
        {"face/unhappy", IconKind::SadFace, 0},
        {"face/neutral", IconKind::NeutralFace, 0},
        {"emojiHappy", IconKind::HappyFace, 0},
        {"emoji_2", IconKind::NeutralFace, 0},
        {"icon/cash", IconKind::Coin, 0},
        {"hud/Clock", IconKind::Clock, 0},
        {"level-star", IconKind::Star, 0},
        {"ui/bubble", IconKind::Bubble, 0},
        {"ui/zebra", IconKind::Letter, 'Z'},
        {"ui/3d-box", IconKind::Letter, '3'},
        {"happyhour", IconKind::Letter, 'H'},  // a word must stand alone
        {"ui/", IconKind::Letter, 'U'},
        {"__", IconKind::Letter, '?'},
    };
    for (const Case& c : cases) {
        const Icon icon = IconFor(c.id);
        EXPECT_EQ(icon.kind, c.kind) << c.id;
        EXPECT_EQ(icon.letter, c.letter) << c.id;
    }
}

// Draws the HUD into a real ImGui frame, without rendering it.
class DesktopHudDrawing : public DesktopHud {
protected:
    void SetUp() override {
        DesktopHud::SetUp();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWindow.x, kWindow.y);
        io.DeltaTime = 1.f / 60.f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
        DesktopHud::TearDown();
    }
    ImDrawList& Draw() {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        DrawHud(list, nullptr, scene(), kWindow, false, {});
        return list;
    }
};

TEST_F(DesktopHudDrawing, EveryWidgetDrawsAndScrolledContentStaysInItsView) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    bh::MakeButton(canvas.gameObject(), "b", "B", {-600.f, 300.f});
    bh::MakeImage(canvas.gameObject(), "face", "face/happy", {-600.f, 0.f});
    bh::MakeImage(canvas.gameObject(), "odd", "ui/zebra", {-600.f, -200.f});
    bh::MakeUiObject(canvas.gameObject(), "t", Vec2(0.5f), Vec2(0.5f), {600.f, 300.f}, Vec2(80.f))
        .AddComponent<bh::Toggle>()
        .isOn(true);
    bh::MakeUiObject(canvas.gameObject(), "s", Vec2(0.5f), Vec2(0.5f), {600.f, 0.f}, {300.f, 40.f})
        .AddComponent<bh::Slider>();
    // A 400 x 400 view at the centre: window 380..580 x 170..370.
    bh::GameObject& view =
        bh::MakeUiObject(canvas.gameObject(), "view", Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(400.f));
    auto& scroll = view.AddComponent<bh::ScrollRect>();
    bh::GameObject& content =
        bh::MakeUiObject(view, "content", {0.f, 1.f}, {1.f, 1.f}, Vec2(0.f), {0.f, 1200.f});
    scroll.content = content.GetComponent<bh::RectTransform>();
    // The row lies at the top of the list, inside the view, the rest of the list below it.
    auto& row =
        *bh::MakeText(content, "row", "row", {0.f, -50.f}, {300.f, 100.f}).GetComponent<bh::RectTransform>();
    row.anchorMin = row.anchorMax = {0.5f, 1.f};

    ImDrawList& list = Draw();
    bool clipped = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer)
        clipped = clipped || (cmd.ElemCount > 0 && cmd.ClipRect.x == 380.f && cmd.ClipRect.y == 170.f &&
                              cmd.ClipRect.z == 580.f && cmd.ClipRect.w == 370.f);
    EXPECT_TRUE(clipped) << "the list's text draws clipped to the view";
}

TEST_F(DesktopHudDrawing, AClearGroupDrawsNothing) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    bh::MakeButton(canvas.gameObject(), "b", "B");
    auto& group = canvas.gameObject().AddComponent<bh::CanvasGroup>();
    EXPECT_GT(Draw().VtxBuffer.Size, 0);
    group.alpha = 0.f;
    EXPECT_EQ(Draw().VtxBuffer.Size, 0);
}

// A camera at the origin looking along +Z into a 960 x 540 window, and a world canvas of 0.001 m pixels.
class DesktopWorldLabels : public DesktopHud {
protected:
    void SetUp() override {
        DesktopHud::SetUp();
        camera = &bh::CreateObject("eye").AddComponent<bh::Camera>();
        screen = &bh::MakeCanvas("Sign", 0);
        screen->renderMode = bh::Canvas::RenderMode::WorldSpace;
        screen->transform().localScale(bh::Vec3(0.001f));
        label = &bh::MakeText(screen->gameObject(), "caption", "OPEN", {0.f, 0.f}, {800.f, 220.f}, 200);
    }
    std::vector<WorldLabel> Labels() { return WorldLabels(scene(), *camera, kWindow); }
    void PlaceSign(float z) { screen->transform().position({0.f, 0.f, z}); }

    bh::Camera* camera = nullptr;
    bh::Canvas* screen = nullptr;
    bh::Text* label = nullptr;
};

TEST_F(DesktopWorldLabels, LabelsFloatWhereTheirTextIsAndShrinkWithDistance) {
    PlaceSign(5.f);
    std::vector<WorldLabel> near = Labels();
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].text, label);
    EXPECT_NEAR(near[0].centre.x, 480.f, 0.5f);
    EXPECT_NEAR(near[0].centre.y, 270.f, 0.5f);
    EXPECT_FLOAT_EQ(near[0].alpha, 1.f);

    PlaceSign(10.f);
    std::vector<WorldLabel> far = Labels();
    ASSERT_EQ(far.size(), 1u);
    EXPECT_NEAR(far[0].scale * 2.f, near[0].scale, 1e-4f) << "twice as far, half as big";

    // Up in the canvas is up on the window.
    label->GetComponent<bh::RectTransform>()->anchoredPosition = {0.f, 400.f};
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_LT(Labels()[0].centre.y, 270.f);
    label->GetComponent<bh::RectTransform>()->anchoredPosition = {0.f, 0.f};

    PlaceSign(-5.f);
    EXPECT_TRUE(Labels().empty()) << "behind the camera";
    PlaceSign(kMaxLabelDistance + 1.f);
    EXPECT_TRUE(Labels().empty()) << "too far away";
    // Big letters, read from afar, fade out as they near the farthest a label is drawn.
    label->fontSize = 800;
    PlaceSign(kMaxLabelDistance - kLabelFadeDistance * 0.5f);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_NEAR(Labels()[0].alpha, 0.5f, 1e-3f);
}

TEST_F(DesktopWorldLabels, LettersTooSmallToReadAreNotDrawn) {
    // Walking away from a sign: its letters shrink; once they are too small to read it shows none, and
    // every one drawn is big enough to read.
    bool seen = false, gone = false;
    for (float z = 2.f; z < kMaxLabelDistance - kLabelFadeDistance && !gone; z += 0.5f) {
        PlaceSign(z);
        const std::vector<WorldLabel> labels = Labels();
        if (labels.empty()) {
            gone = seen;
            continue;
        }
        seen = true;
        EXPECT_GE(labels[0].scale * static_cast<float>(label->fontSize), kMinLabelPixels)
            << "at " << z << " m";
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(gone) << "a 20 cm word is drawn as a scribble from across the hall";
}

TEST_F(DesktopWorldLabels, HiddenOrCoveredTextsDoNotFloat) {
    PlaceSign(5.f);
    // A panel drawn after the text and over it hides it; a see-through one does not.
    bh::Image& cover = bh::MakePanel(screen->gameObject(), "cover", {0.f, 0.f, 0.f, 0.5f});
    EXPECT_EQ(Labels().size(), 1u);
    cover.color.a = 1.f;
    EXPECT_TRUE(Labels().empty());
    cover.gameObject().SetActive(false);
    label->gameObject().SetActive(false);
    EXPECT_TRUE(Labels().empty());
    label->gameObject().SetActive(true);

    // A text outside any canvas floats at its object.
    bh::GameObject& loose = bh::CreateObject("tag");
    loose.transform().position({1.f, 0.f, 5.f});
    loose.AddComponent<bh::Text>().text = "MOP";
    ASSERT_EQ(Labels().size(), 2u);
    EXPECT_GT(Labels()[1].centre.x, 480.f + 50.f);
    EXPECT_FALSE(Labels()[1].boxed);
}

TEST_F(DesktopWorldLabels, AWallHidesALabelAndNoLabelPrintsOverTheHud) {
    PlaceSign(5.f);
    ASSERT_EQ(Labels().size(), 1u);
    // A wall between the eye and the sign; a crate there does not hide it.
    bh::GameObject& wall = bh::CreateObject("wall");
    wall.transform().position({0.f, 0.f, 2.5f});
    wall.transform().localScale({4.f, 4.f, 0.2f});
    wall.AddComponent<bh::BoxCollider>();
    engine.Step(1.f / 60.f);
    EXPECT_EQ(Labels().size(), 1u) << "only walls hide labels";
    wall.tag = kWallTag;
    EXPECT_TRUE(Labels().empty()) << "a label behind a wall is hidden";
    // A crate in front of the wall does not let it through.
    bh::GameObject& crate = bh::CreateObject("crate");
    crate.transform().position({0.f, 0.f, 1.5f});
    crate.AddComponent<bh::BoxCollider>();
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(Labels().empty()) << "a label behind a crate and a wall shows through both";
    crate.SetActive(false);
    wall.transform().position({0.f, 0.f, -2.5f});
    engine.Step(1.f / 60.f);
    EXPECT_EQ(Labels().size(), 1u) << "a wall behind the eye hides nothing";

    // The screen HUD's panel over the middle of the window: the label there is not drawn over it.
    bh::Canvas& hud = MakeCanvas("Hud", 0);
    bh::Image& panel = bh::MakePanel(hud.gameObject(), "panel", {0.1f, 0.1f, 0.1f, 1.f});
    auto& r = *panel.GetComponent<bh::RectTransform>();
    r.anchorMin = r.anchorMax = Vec2(0.5f);
    r.sizeDelta = {200.f, 200.f};
    EXPECT_TRUE(Labels().empty()) << "a label under the HUD is hidden";
    r.anchoredPosition = {700.f, 0.f};
    EXPECT_EQ(Labels().size(), 1u) << "the HUD elsewhere leaves it be";
}

// The page's full-screen button keeps off the HUD's widgets: the first of its places no widget overlaps.
TEST_F(DesktopHud, AFreePlaceIsOneNoWidgetOverlaps) {
    bh::Canvas& canvas = MakeCanvas("Hud", 0);
    // A button in the bottom-right corner, a plain panel in the top-left one (no widget: it may be covered).
    bh::GameObject& corner =
        bh::MakeButton(canvas.gameObject(), "Use", "USE", Vec2(0.f), {140.f, 140.f}).gameObject();
    auto* r = corner.GetComponent<bh::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {1.f, 0.f};
    r->anchoredPosition = {-20.f, 20.f};
    bh::GameObject& panel =
        bh::MakeUiObject(canvas.gameObject(), "Panel", {0.f, 1.f}, {0.f, 1.f}, Vec2(0.f), {300.f, 300.f});
    panel.GetComponent<bh::RectTransform>()->pivot = {0.f, 1.f};
    panel.AddComponent<bh::Image>();
    const std::vector<ScreenRect> taken = WidgetBoxes(scene(), kWindow, false);
    ASSERT_EQ(taken.size(), 1u) << "only the button is a widget";
    EXPECT_NEAR(taken[0].max.x, 950.f, 0.01f);
    EXPECT_NEAR(taken[0].min.y, 540.f - 10.f - 70.f, 0.01f);
    const Vec2 side{44.f};
    const Vec2 bottomRight{960.f - 56.f, 540.f - 56.f}, topLeft{12.f, 12.f};
    EXPECT_EQ(FreePlace({bottomRight, topLeft}, side, taken), std::optional<Vec2>(topLeft))
        << "the button's corner is taken; the panel's is not";
    EXPECT_EQ(FreePlace({bottomRight}, side, taken), std::nullopt);
    corner.SetActive(false);
    EXPECT_EQ(FreePlace({bottomRight, topLeft}, side, WidgetBoxes(scene(), kWindow, false)),
              std::optional<Vec2>(bottomRight))
        << "a hidden button takes no room";
}

}  // namespace
}  // namespace brass::desktop
