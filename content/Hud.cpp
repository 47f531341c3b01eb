/*
 * Builds the on-screen controls and panels in code and stores pointers to them in a UIManager,
 * which BuildHud returns. Small helpers create anchored boxes, labels and buttons, and BuildHud
 * fills two canvases with them: one overlay for the player's controls, and one tied to the given
 * camera for readouts, prompts and large panels. No click handler is attached here. Texts get
 * starting contents, and whatever should not show at the start is switched off once it is built.
 */
#include "content/Hud.h"

#include <string>

#include "game/ui/UIManager.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;

// Layout, in reference pixels.
constexpr Vec2 kTopLeft{0.f, 1.f};
// Anchors are fractions of the parent, x from the left and y from the bottom, so offsets from a
// top or right edge must be negative to move inwards.
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kBottomRight{1.f, 0.f};
constexpr Vec2 kBottomLeft{0.f, 0.f};
constexpr Vec2 kTopRight{1.f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kActionButton = 140.f;  // touch targets are at least 120 px
const bh::Color kPanel{0.08f, 0.09f, 0.13f, 0.92f};
const bh::Color kButton{0.96f, 0.62f, 0.14f, 1.f};
const bh::Color kBar{0.f, 0.f, 0.f, 0.55f};

/// A box whose pivot sits on its anchor, so `pos` is measured from that corner or edge of the parent.
bh::GameObject& Box(bh::Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    // With kTopRight, pos {-40, -40} and size {140, 140}, the box covers -180 to -40 on both axes,
    // measured from the parent's top right corner.
    bh::GameObject& o = bh::MakeUiObject(parent.gameObject(), std::move(name), anchor, anchor, pos, size);
    o.GetComponent<bh::RectTransform>()->pivot = anchor;
    return o;
}

bh::GameObject& Panel(bh::Transform& parent, std::string name, bh::Color c) {
    return bh::MakePanel(parent.gameObject(), std::move(name), c).gameObject();
}

/// An empty box that fills its parent, to hold a label.
bh::GameObject& Inset(bh::Transform& parent, std::string name) {
    // Anchors on opposite corners with zero offset and zero size give exactly the parent's
    // rectangle, so the label area follows any change to the parent's size.
    return bh::MakeUiObject(parent.gameObject(), std::move(name), Vec2(0.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
}

bh::Text& Label(bh::GameObject& o, std::string text, int size, bh::Color c = bh::Color::White()) {
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = c;
    return t;
}

bh::Text& TextBox(bh::Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string text,
                  int fontSize) {
    return Label(Box(parent, std::move(name), anchor, pos, size), std::move(text), fontSize);
}

bh::Button& ButtonBox(bh::Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                      std::string label) {
    bh::Button& b = bh::MakeButton(parent.gameObject(), std::move(name), std::move(label), pos, size);
    auto& r = *b.GetComponent<bh::RectTransform>();
    // Same rule as in Box: both anchors and the pivot must be one point. Different anchors would
    // stretch the button with its parent, and a different pivot would shift it by part of its own
    // size.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    b.GetComponent<bh::Image>()->color = kButton;
    // Relies on the button's text child being named "Label"; the lookup is by name and its result
    // is used at once.
    b.transform().Find("Label")->gameObject().GetComponent<bh::Text>()->fontSize = 44;
    return b;
}

bh::GameObject& Canvas(std::string name, int order, bh::Camera* camera) {
    bh::Canvas& c = bh::MakeCanvas(std::move(name), order);
    c.worldCamera = camera;
    // A null camera selects the overlay mode, so calling BuildHud without a camera makes both
    // canvases overlays.
    c.renderMode =
        camera ? bh::Canvas::RenderMode::ScreenSpaceCamera : bh::Canvas::RenderMode::ScreenSpaceOverlay;
    c.GetComponent<bh::RectTransform>()->Stretch();
    return c.gameObject();
}

void BuildDayEnd(bh::Transform& canvas, UIManager& ui) {
    bh::GameObject& panel = Panel(canvas, "DayEndPanel", kPanel);
    bh::Transform& p = panel.transform();
    TextBox(p, "Title", kCentre, {0.f, 380.f}, {900.f, 110.f}, "DAY", 80);
    // DayText belongs to this panel; dayText, set in BuildHud, is the separate readout beside the
    // clock. Only the case of the first letter tells them apart.
    ui.DayText = &TextBox(p, "DayText", kCentre, {0.f, 270.f}, {400.f, 110.f}, "01", 90);
    const char* rows[] = {"Customers", "Earnings", "Spent", "Profit"};
    // Addresses of the UIManager fields, in the same order as rows, so the loop can fill each
    // field through its pointer. A new row needs an entry in both arrays and a higher loop count.
    bh::Text** values[] = {&ui.CustomersText, &ui.EarningsText, &ui.SpentText, &ui.ProfitText};
    for (int i = 0; i < 4; ++i) {
        // Rows fall at y = 130, 30, -70 and -170; at 90 high, each leaves a gap of 10 to the next.
        const float y = 130.f - 100.f * static_cast<float>(i);
        TextBox(p, std::string(rows[i]) + "Label", kCentre, {-220.f, y}, {420.f, 90.f}, rows[i], 52)
            .alignment = bh::Text::Align::Left;
        *values[i] = &TextBox(p, std::string(rows[i]) + "Text", kCentre, {240.f, y}, {420.f, 90.f}, "0", 52);
        (*values[i])->alignment = bh::Text::Align::Right;
    }
    ui.DoubleProfitButton = &ButtonBox(p, "DoubleProfitButton", kCentre, {-260.f, -330.f},
                                       {440.f, kActionButton}, "DOUBLE PROFIT")
                                 .gameObject();
    // Occupies the same rectangle as DOUBLE PROFIT, x from -480 to -40, so with both shown one
    // covers the other. NEXT DAY starts at x = 40.
    ui.FreeCashButton =
        &ButtonBox(p, "FreeCashButton", kCentre, {-260.f, -330.f}, {440.f, kActionButton}, "FREE CASH")
             .gameObject();
    // Stored as the Button itself, not its object as for the two above, because DayRunner calls
    // Click on it directly.
    ui.CloseDayButton =
        &ButtonBox(p, "CloseDayButton", kCentre, {260.f, -330.f}, {440.f, kActionButton}, "NEXT DAY");
    // Switching off the panel hides everything in it while the children keep their own active
    // flags, so activating the panel brings them back together.
    panel.SetActive(false);
    ui.DayEndPanel = &panel;
}

}  // namespace

UIManager& BuildHud(bh::Scene& s, bh::Camera* camera) {
    bh::GameObject& root = s.CreateObject("UI");
    // Created first because every widget below is recorded in its fields.
    auto& ui = root.AddComponent<UIManager>();

    bh::GameObject& player = Canvas("PlayerCanvas", 1, nullptr);
    ui.PlayerCanvas = &player;
    bh::Transform& pc = player.transform();
    ui.ToolsButton =
        &ButtonBox(pc, "ToolsButton", kBottomRight, {-120.f, 420.f}, {kActionButton, kActionButton}, "TOOLS")
             .gameObject();
    ui.ToolsButton->SetActive(false);
    // The action buttons the view ray offers, bottom right within reach of the thumb.
    const char* actions[] = {"interactButton", "PickupButton", "PlaceButton", "GarbageButton"};
    const char* labels[] = {"USE", "PICK UP", "PLACE", "GARBAGE"};
    bh::GameObject** fields[] = {&ui.interactButton, &ui.PickupButton, &ui.PlaceButton, &ui.GarbageButton};
    for (int i = 0; i < 4; ++i) {
        // Fills a 2 by 2 grid column by column: USE at (-120, 120), PICK UP above it at (-120,
        // 290), PLACE at (-290, 120) and GARBAGE at (-290, 290). The step of 170 is the 140 button
        // plus a gap of 30; i / 2 is integer division.
        const float y = 120.f + 170.f * static_cast<float>(i % 2);
        const float x = -120.f - 170.f * static_cast<float>(i / 2);
        *fields[i] =
            &ButtonBox(pc, actions[i], kBottomRight, {x, y}, {kActionButton, kActionButton}, labels[i])
                 .gameObject();
        (*fields[i])->SetActive(false);
    }
    // Left active, like the pause button, so both show from the start, unlike the action buttons.
    ui.TabletButton =
        &ButtonBox(pc, "TabletButton", kTopRight, {-40.f, -40.f}, {kActionButton, kActionButton}, "TABLET")
             .gameObject();
    ui.pauseButton =
        &ButtonBox(pc, "pauseButton", kTopRight, {-200.f, -40.f}, {kActionButton, kActionButton}, "II")
             .gameObject();
    bh::GameObject& stick = Box(pc, "Joystick", kBottomLeft, {60.f, 60.f}, {360.f, 360.f});
    stick.AddComponent<bh::Image>().color = kBar;
    ui.joystick = &stick.AddComponent<bh::Joystick>();
    // Continues the left column begun on the main canvas: the cash bar ends at y = -140, the
    // transaction text runs from -150 to -220, and this starts at -230. Moving one means checking
    // the others, although they are on different canvases.
    bh::GameObject& hygiene = Box(pc, "HygieneMeter", kTopLeft, {40.f, -230.f}, {360.f, 50.f});
    hygiene.AddComponent<bh::Image>().color = kBar;
    auto& fill = bh::MakePanel(hygiene, "GarbageFill", bh::Color{0.55f, 0.4f, 0.2f, 1.f});
    fill.type = bh::Image::Type::Filled;
    // The meter starts empty; the Filled type is what makes fillAmount matter.
    fill.fillAmount = 0.f;
    ui.HygieneMeter = &hygiene;
    ui.GarbageFill = &fill;

    bh::GameObject& main = Canvas("MainCanvas", 2, camera);
    ui.MainCanvas = &main;
    bh::Transform& mc = main.transform();

    bh::GameObject& cashBar = Box(mc, "CashBar", kTopLeft, {40.f, -40.f}, {360.f, 100.f});
    cashBar.AddComponent<bh::Image>().color = kBar;
    ui.CashBarText = &Label(Inset(cashBar.transform(), "CashBarText"), "00.00", 60);
    ui.CashTransectionText =
        &TextBox(mc, "CashTransectionText", kTopLeft, {40.f, -150.f}, {360.f, 70.f}, "", 48);
    ui.CashTransectionText->gameObject().SetActive(false);

    // With the pivot at the top centre, x is the middle of the box: the day spans -330 to -70 and
    // the clock -60 to 240.
    ui.dayText = &TextBox(mc, "dayText", kTop, {-200.f, -40.f}, {260.f, 90.f}, "Day 1 :", 52);
    ui.clockText = &TextBox(mc, "clockText", kTop, {90.f, -40.f}, {300.f, 90.f}, "09:00 AM", 52);
    ui.customerTimingText = &TextBox(mc, "customerTimingText", kTop, {0.f, -130.f}, {800.f, 60.f}, "", 40);

    bh::GameObject& banner = Box(mc, "NotificationBanner", kTop, {0.f, -210.f}, {1000.f, 110.f});
    banner.AddComponent<bh::Image>().color = kPanel;
    // The text is a child of the banner, so activating the text alone shows nothing while the
    // banner is inactive.
    ui.NotificationText = &Label(Inset(banner.transform(), "NotificationText"), "", 56);
    banner.SetActive(false);

    ui.EndDayBtn =
        &ButtonBox(mc, "EndDayBtn", kBottom, {0.f, 60.f}, {420.f, kActionButton}, "END DAY").gameObject();
    // While this is inactive, DayRunner's Tap returns false and tries again on the next frame.
    ui.EndDayBtn->SetActive(false);
    // Shares its place with END DAY; both start hidden, and showing both would stack them.
    ui.skipTimeBtn = &ButtonBox(mc, "skipTimeBtn", kBottom, {0.f, 60.f}, {420.f, kActionButton}, "SKIP NIGHT")
                          .gameObject();
    ui.skipTimeBtn->SetActive(false);
    // Spans x from -340 to -40, the same stretch that TABLET and the pause button cover together
    // on the player canvas.
    ui.LeaveCounter =
        &ButtonBox(mc, "LeaveCounter", kTopRight, {-40.f, -40.f}, {300.f, kActionButton}, "LEAVE")
             .gameObject();
    ui.LeaveCounter->SetActive(false);
    ui.ZoomButton =
        &ButtonBox(mc, "ZoomButton", kTopRight, {-40.f, -200.f}, {kActionButton, kActionButton}, "+")
             .gameObject();
    // Same rectangle as the "+" button, so the two can swap in place; it begins 20 below LEAVE.
    ui.UnZoomButton =
        &ButtonBox(mc, "UnZoomButton", kTopRight, {-40.f, -200.f}, {kActionButton, kActionButton}, "-")
             .gameObject();
    ui.ZoomButton->SetActive(false);
    ui.UnZoomButton->SetActive(false);
    ui.ErrorText = &TextBox(mc, "ErrorText", kTop, {0.f, -330.f}, {1000.f, 80.f}, "", 52);
    ui.ErrorText->color = bh::Color{1.f, 0.35f, 0.3f, 1.f};
    ui.ErrorText->gameObject().SetActive(false);
    // Only the backdrop is made here, with no text or buttons inside; the same goes for
    // ChristmasPanel.
    bh::GameObject& purchase = Box(mc, "PurchasePanel", kCentre, {0.f, 0.f}, {1000.f, 700.f});
    purchase.AddComponent<bh::Image>().color = kPanel;
    purchase.SetActive(false);
    ui.PurchasePanel = &purchase;

    bh::GameObject& christmas = Box(mc, "ChristmasPanel", kCentre, {0.f, 0.f}, {900.f, 600.f});
    christmas.AddComponent<bh::Image>().color = kPanel;
    christmas.SetActive(false);
    ui.ChristmasPanel = &christmas;

    BuildDayEnd(mc, ui);

    bh::GameObject& morning = Panel(mc, "SkipDayScreen", bh::Color{1.f, 0.85f, 0.55f, 0.95f});
    Label(Inset(morning.transform(), "Title"), "GOOD MORNING!", 96, bh::Color::Black());
    morning.SetActive(false);
    ui.SkipDayScreen = &morning;

    // Not switched off, unlike the other large panels, and its colour has full alpha, so the
    // loading screen is up as soon as the HUD exists.
    bh::GameObject& loading = Panel(mc, "Loading", bh::Color{0.05f, 0.05f, 0.08f, 1.f});
    Label(Inset(loading.transform(), "Title"), "BRASSHALL", 120);
    ui.LoadingGroup = &loading.AddComponent<bh::CanvasGroup>();
    ui.Loading = &loading;
    return ui;
}

}  // namespace brass::content
