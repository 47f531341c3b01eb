#include "content/hud/Hud.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "content/data/ContentData.h"
#include "content/hud/CashTicker.h"
#include "content/hud/CounterViewHud.h"
#include "content/hud/ModalScrim.h"
#include "content/hud/PanelParts.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using parts::kBottom;
using parts::kBottomLeft;
using parts::kBottomRight;
using parts::kButton;
using parts::kCentre;
using parts::kTop;
using parts::kTopLeft;
using parts::kTopRight;
using parts::kTrack;

// Layout, in reference pixels.
constexpr int kCoins = 5;               // flown into the cash bar on a gain
constexpr int kSparkles = 6;            // round the bar as they land
constexpr float kActionButton = 140.f;  // touch targets are at least 120 px
const bh::Color kPanel{0.08f, 0.09f, 0.13f, 0.92f};

/// A box whose pivot sits on its anchor, so `pos` is measured from that corner or edge of the parent.
bh::GameObject& Box(bh::Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return parts::Anchored(parent.gameObject(), std::move(name), anchor, pos, size);
}

bh::GameObject& Panel(bh::Transform& parent, std::string name, bh::Color c) {
    return bh::MakePanel(parent.gameObject(), std::move(name), c).gameObject();
}

/// An empty box that fills its parent, to hold a label.
bh::GameObject& Inset(bh::Transform& parent, std::string name) {
    return parts::Filling(parent.gameObject(), std::move(name));
}

bh::Text& Label(bh::GameObject& o, std::string text, int size, bh::Color c = bh::Color::White()) {
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = c;
    return t;
}

/// Shows a fixed text through its translation, the English text being the term; the symbols ("X", "II",
/// "+") stay as they are.
bh::Text& Translated(bh::Text& t) {
    if (t.text.size() > 2 && std::any_of(t.text.begin(), t.text.end(),
                                         [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        t.SetTerm(t.text);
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
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    b.GetComponent<bh::Image>()->color = kButton;
    auto* text = b.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
    text->fontSize = 44;
    Translated(*text);
    return b;
}

bh::GameObject& Canvas(std::string name, int order, bh::Camera* camera) {
    bh::Canvas& c = bh::MakeCanvas(std::move(name), order);
    c.worldCamera = camera;
    c.renderMode =
        camera ? bh::Canvas::RenderMode::ScreenSpaceCamera : bh::Canvas::RenderMode::ScreenSpaceOverlay;
    c.GetComponent<bh::RectTransform>()->Stretch();
    // Laid out by the window's height: a phone held sideways is wide, and the HUD's columns down each side
    // must fit its height.
    c.matchWidthOrHeight = 1.f;
    return c.gameObject();
}

/// A close control in the top right corner of a panel.
bh::Button& CloseBox(bh::Transform& panel, std::string name) {
    return ButtonBox(panel, std::move(name), kTopRight, {-20.f, -20.f}, {kActionButton, kActionButton}, "X");
}

void BuildPurchasePanel(bh::GameObject& purchase, UIManager& ui) {
    bh::Transform& p = purchase.transform();
    ui.nameText = &TextBox(p, "nameText", kTop, {0.f, -60.f}, {900.f, 100.f}, "", 64);
    ui.Price = &TextBox(p, "Price", kTop, {0.f, -190.f}, {900.f, 100.f}, "00.00", 72);
    ui.PurchaseBtn = &ButtonBox(p, "PurchaseBtn", kBottom, {-220.f, 60.f}, {400.f, kActionButton}, "BUY");
    ui.UnlockWithADBtn =
        &ButtonBox(p, "UnlockWithADBtn", kBottom, {220.f, 60.f}, {400.f, kActionButton}, "FREE OFFER");
    ui.FreeCashBtn =
        &ButtonBox(p, "FreeCashBtn", kBottom, {220.f, 60.f}, {400.f, kActionButton}, "FREE CASH");
    UIManager* m = &ui;
    CloseBox(p, "ClosePurchasePanel").AddListener([m] { m->ClosePurchasePanel(); });
}

void BuildLevelUp(bh::Transform& canvas, UIManager& ui, const nlohmann::json& hud) {
    bh::GameObject& panel = Panel(canvas, "levelUpPanel", kPanel);
    bh::Transform& p = panel.transform();
    ui.LevelText = &TextBox(p, "LevelText", kCentre, {0.f, 360.f}, {900.f, 140.f}, "LEVEL 02", 110);
    Translated(TextBox(p, "CustomersLabel", kCentre, {-220.f, 180.f}, {420.f, 90.f}, "Customers", 52));
    ui.LevelCustomersText =
        &TextBox(p, "LevelCustomersText", kCentre, {240.f, 180.f}, {420.f, 90.f}, "0", 52);
    Translated(TextBox(p, "EarningsLabel", kCentre, {-220.f, 80.f}, {420.f, 90.f}, "Earnings", 52));
    ui.LevelEarningsText =
        &TextBox(p, "LevelEarningsText", kCentre, {240.f, 80.f}, {420.f, 90.f}, "00.00$", 52);
    ui.LicencesText = &TextBox(p, "LicencesText", kCentre, {0.f, -110.f}, {1300.f, 240.f}, "", 48);
    ui.CloseLevelButton =
        &ButtonBox(p, "CloseLevelButton", kCentre, {0.f, -350.f}, {440.f, kActionButton}, "CONTINUE");
    for (const auto& m :
         hud.is_object() && hud.contains("LicencesMsgs") ? hud["LicencesMsgs"] : nlohmann::json::array())
        if (m.is_string()) ui.LicencesMsgs.push_back(m.get<std::string>());
    parts::KeepWhole(panel);
    panel.SetActive(false);
    ui.levelUpPanel = &panel;

    bh::GameObject& rate = Box(canvas, "RateUsPanel", kCentre, {0.f, 0.f}, {1000.f, 600.f});
    rate.AddComponent<bh::Image>().color = kPanel;
    Translated(TextBox(rate.transform(), "RateUsText", kCentre, {0.f, 80.f}, {900.f, 200.f},
                       "Enjoying Brasshall?", 64));
    bh::GameObject* r = &rate;
    CloseBox(rate.transform(), "CloseRateUs").AddListener([r] { r->SetActive(false); });
    rate.SetActive(false);
    ui.RateUsPanel = &rate;
}

/// A panel with a title and a close control that calls `close`, hidden at first.
bh::GameObject& ClosablePanel(bh::Transform& canvas, bh::GameObject* hud, std::string name, std::string title,
                              std::function<void()> close) {
    // No taller than a 16:9 window at the largest UI scale.
    bh::GameObject& panel = Box(canvas, name, kCentre, {0.f, 0.f}, {1300.f, 700.f});
    panel.AddComponent<bh::Image>().color = kPanel;
    Translated(TextBox(panel.transform(), name + "Title", kTop, {0.f, -40.f}, {1100.f, 100.f},
                       std::move(title), 64));
    CloseBox(panel.transform(), "Close" + name).AddListener(std::move(close));
    panel.SetActive(false);
    MakeModal(panel, hud);
    return panel;
}

void BuildDayEnd(bh::Transform& canvas, UIManager& ui) {
    bh::GameObject& panel = Panel(canvas, "DayEndPanel", kPanel);
    bh::Transform& p = panel.transform();
    Translated(TextBox(p, "Title", kCentre, {0.f, 380.f}, {900.f, 110.f}, "DAY", 80));
    ui.DayText = &TextBox(p, "DayText", kCentre, {0.f, 270.f}, {400.f, 110.f}, "01", 90);
    const char* rows[] = {"Customers", "Earnings", "Spent", "Profit"};
    bh::Text** values[] = {&ui.CustomersText, &ui.EarningsText, &ui.SpentText, &ui.ProfitText};
    for (int i = 0; i < 4; ++i) {
        const float y = 130.f - 100.f * static_cast<float>(i);
        Translated(
            TextBox(p, std::string(rows[i]) + "Label", kCentre, {-220.f, y}, {420.f, 90.f}, rows[i], 52))
            .alignment = bh::Text::Align::Left;
        *values[i] = &TextBox(p, std::string(rows[i]) + "Text", kCentre, {240.f, y}, {420.f, 90.f}, "0", 52);
        (*values[i])->alignment = bh::Text::Align::Right;
    }
    ui.DoubleProfitButton = &ButtonBox(p, "DoubleProfitButton", kCentre, {-260.f, -330.f},
                                       {440.f, kActionButton}, "DOUBLE PROFIT")
                                 .gameObject();
    ui.FreeCashButton =
        &ButtonBox(p, "FreeCashButton", kCentre, {-260.f, -330.f}, {440.f, kActionButton}, "FREE CASH")
             .gameObject();
    ui.CloseDayButton =
        &ButtonBox(p, "CloseDayButton", kCentre, {260.f, -330.f}, {440.f, kActionButton}, "NEXT DAY");
    parts::KeepWhole(panel);
    panel.SetActive(false);
    ui.DayEndPanel = &panel;
}

}  // namespace

UIManager& BuildHud(bh::Scene& s, bh::Camera* camera) {
    bh::GameObject& root = s.CreateObject("UI");
    auto& ui = root.AddComponent<UIManager>();

    bh::GameObject& player = Canvas("PlayerCanvas", 1, nullptr);
    ui.PlayerCanvas = &player;
    bh::Transform& pc = player.transform();
    ui.ToolsButton =
        &ButtonBox(pc, "ToolsButton", kBottomRight, {-120.f, 390.f}, {kActionButton, kActionButton}, "TOOLS")
             .gameObject();
    ui.ToolsButton->SetActive(false);
    // The action buttons the view ray offers, bottom right within reach of the thumb.
    const char* actions[] = {"interactButton", "PickupButton", "PlaceButton", "GarbageButton"};
    const char* labels[] = {"USE", "PICK UP", "PLACE", "GARBAGE"};
    bh::GameObject** fields[] = {&ui.interactButton, &ui.PickupButton, &ui.PlaceButton, &ui.GarbageButton};
    for (int i = 0; i < 4; ++i) {
        // Low in the corner, so the counter view's zoom above them stays clear at the largest UI scale.
        const float y = 60.f + 170.f * static_cast<float>(i % 2);
        const float x = -120.f - 170.f * static_cast<float>(i / 2);
        *fields[i] =
            &ButtonBox(pc, actions[i], kBottomRight, {x, y}, {kActionButton, kActionButton}, labels[i])
                 .gameObject();
        (*fields[i])->SetActive(false);
    }
    // The tools: a hold-to-work button each, the repair's progress bar, and the panel to choose one by hand.
    const char* tools[] = {"BroomButton", "SprayButton", "RepairButton"};
    const char* toolLabels[] = {"SWEEP", "SPRAY", "REPAIR"};
    bh::GameObject** toolFields[] = {&ui.BroomButton, &ui.SprayButton, &ui.RepairButton};
    for (int i = 0; i < 3; ++i) {
        bh::GameObject& b =
            Box(pc, tools[i], kBottomRight, {-460.f, 290.f}, {kActionButton + 40.f, kActionButton + 40.f});
        b.AddComponent<bh::Image>().color = kButton;
        b.AddComponent<bh::PressButton>();
        Translated(Label(Inset(b.transform(), "Label"), toolLabels[i], 40));
        b.SetActive(false);
        *toolFields[i] = &b;
    }
    auto& repairFill = Box(pc, "RepairFill", kCentre, {0.f, -160.f}, {420.f, 36.f}).AddComponent<bh::Image>();
    repairFill.color = bh::Color{0.35f, 0.85f, 0.4f, 1.f};
    repairFill.type = bh::Image::Type::Filled;
    repairFill.fillAmount = 0.f;
    repairFill.gameObject().SetActive(false);
    bh::GameObject& toolsPanel = Box(pc, "ToolsPanel", kBottomRight, {-40.f, 600.f}, {680.f, 200.f});
    toolsPanel.AddComponent<bh::Image>().color = kPanel;
    const char* choices[] = {"HANDS", "BROOM", "SPRAY", "WRENCH"};
    for (int i = 0; i < 4; ++i)
        ButtonBox(toolsPanel.transform(), "ToolChoice" + std::to_string(i), kBottomLeft,
                  {20.f + 165.f * static_cast<float>(i), 30.f}, {kActionButton, kActionButton}, choices[i]);
    toolsPanel.SetActive(false);

    ui.TabletButton =
        &ButtonBox(pc, "TabletButton", kTopRight, {-40.f, -40.f}, {kActionButton, kActionButton}, "TABLET")
             .gameObject();
    ui.pauseButton =
        &ButtonBox(pc, "pauseButton", kTopRight, {-200.f, -40.f}, {kActionButton, kActionButton}, "II")
             .gameObject();
    bh::GameObject& stick = Box(pc, "Joystick", kBottomLeft, {60.f, 60.f}, {360.f, 360.f});
    stick.AddComponent<bh::Image>().color = kTrack;
    ui.joystick = &stick.AddComponent<bh::Joystick>();
    bh::GameObject& hygiene = Box(pc, "HygieneMeter", kTopLeft, {40.f, -230.f}, {360.f, 50.f});
    hygiene.AddComponent<bh::Image>().color = kTrack;
    auto& fill = bh::MakePanel(hygiene, "GarbageFill", bh::Color{0.55f, 0.4f, 0.2f, 1.f});
    fill.type = bh::Image::Type::Filled;
    fill.fillAmount = 0.f;
    ui.HygieneMeter = &hygiene;
    ui.GarbageFill = &fill;

    bh::GameObject& main = Canvas("MainCanvas", 2, camera);
    ui.MainCanvas = &main;
    bh::Transform& mc = main.transform();

    bh::GameObject& cashBar = Box(mc, "CashBar", kTopLeft, {40.f, -40.f}, {360.f, 100.f});
    cashBar.AddComponent<bh::Image>().color = kTrack;
    ui.CashBarText = &Label(Inset(cashBar.transform(), "CashBarText"), "00.00", 60);
    ui.CashTransectionText =
        &TextBox(mc, "CashTransectionText", kTopLeft, {40.f, -150.f}, {360.f, 70.f}, "", 48);
    ui.CashTransectionText->gameObject().SetActive(false);

    // The day and the clock in one row at the very top, a little left of the middle: the buttons of the top
    // right corner keep their room at every UI scale, and the counter's speech bubble the room under them.
    ui.dayText = &TextBox(mc, "dayText", kTop, {-190.f, -20.f}, {200.f, 70.f}, "Day 1 :", 44);
    ui.clockText = &TextBox(mc, "clockText", kTop, {40.f, -20.f}, {240.f, 70.f}, "09:00 AM", 44);
    // The opening-hours hint (its leading tabs push it right) keeps clear of the sprint button on the left
    // and of the buttons at the top right, which reach towards the middle at a large UI scale.
    ui.customerTimingText = &TextBox(mc, "customerTimingText", kTop, {-150.f, -130.f}, {800.f, 60.f}, "", 36);

    bh::GameObject& banner = Box(mc, "NotificationBanner", kTop, {0.f, -210.f}, {1000.f, 110.f});
    banner.AddComponent<bh::Image>().color = kPanel;
    ui.NotificationText = &Label(Inset(banner.transform(), "NotificationText"), "", 56);
    banner.SetActive(false);

    ui.EndDayBtn =
        &ButtonBox(mc, "EndDayBtn", kBottom, {0.f, 60.f}, {420.f, kActionButton}, "END DAY").gameObject();
    ui.EndDayBtn->SetActive(false);
    ui.skipTimeBtn = &ButtonBox(mc, "skipTimeBtn", kBottom, {0.f, 60.f}, {420.f, kActionButton}, "SKIP NIGHT")
                          .gameObject();
    ui.skipTimeBtn->SetActive(false);
    ui.LeaveCounter =
        &ButtonBox(mc, "LeaveCounter", kTopRight, {-40.f, -40.f}, {300.f, kActionButton}, "LEAVE")
             .gameObject();
    ui.LeaveCounter->SetActive(false);
    ui.LeaveShopCounter =
        &ButtonBox(mc, "LeaveShopCounter", kTopRight, {-40.f, -40.f}, {300.f, kActionButton}, "LEAVE")
             .gameObject();
    ui.LeaveShopCounter->SetActive(false);
    ui.DiscardCustomer =
        &ButtonBox(mc, "DiscardCustomer", kTopRight, {-40.f, -200.f}, {300.f, kActionButton}, "SEND AWAY")
             .gameObject();
    ui.DiscardCustomer->SetActive(false);
    ui.ZoomButton =
        &ButtonBox(mc, "ZoomButton", kTopRight, {-40.f, -360.f}, {kActionButton, kActionButton}, "+")
             .gameObject();
    ui.UnZoomButton =
        &ButtonBox(mc, "UnZoomButton", kTopRight, {-40.f, -360.f}, {kActionButton, kActionButton}, "-")
             .gameObject();
    ui.ZoomButton->SetActive(false);
    ui.UnZoomButton->SetActive(false);
    // The notices lie below the middle of the screen: every panel's title is in its upper half, and a notice
    // over a title hides what the panel is.
    ui.ErrorText = &TextBox(mc, "ErrorText", kCentre, {0.f, -200.f}, {1000.f, 80.f}, "", 52);
    ui.ErrorText->color = bh::Color{1.f, 0.35f, 0.3f, 1.f};
    ui.ErrorText->gameObject().SetActive(false);
    bh::GameObject& purchase = Box(mc, "PurchasePanel", kCentre, {0.f, 0.f}, {1000.f, 700.f});
    purchase.AddComponent<bh::Image>().color = kPanel;
    purchase.SetActive(false);
    MakeModal(purchase, &player);
    ui.PurchasePanel = &purchase;
    BuildPurchasePanel(purchase, ui);

    bh::GameObject& christmas = Box(mc, "ChristmasPanel", kCentre, {0.f, 0.f}, {900.f, 600.f});
    christmas.AddComponent<bh::Image>().color = kPanel;
    christmas.SetActive(false);
    MakeModal(christmas, &player);
    ui.ChristmasPanel = &christmas;

    BuildDayEnd(mc, ui);
    const nlohmann::json hud = LoadJson("hud.json");
    BuildLevelUp(mc, ui, hud);
    UIManager* m = &ui;

    // Satisfaction: the meter and the mood face.
    ui.SatisfySlider =
        &Box(mc, "SatisfySlider", kTopLeft, {40.f, -300.f}, {360.f, 40.f}).AddComponent<bh::Slider>();
    ui.SatisfySlider->gameObject().AddComponent<bh::Image>().color = kTrack;
    ui.SatisfySlider->interactable = false;
    ui.Emoji = &Box(mc, "Emoji", kTopLeft, {420.f, -280.f}, {90.f, 90.f}).AddComponent<bh::Image>();
    if (hud.is_object() && hud.contains("emojis") && hud["emojis"].is_array())
        for (std::size_t i = 0; i < 3 && i < hud["emojis"].size(); ++i)
            if (hud["emojis"][i].is_string()) ui.emojis[i] = hud["emojis"][i].get<std::string>();
    ui.Emoji->sprite = ui.emojis[1];
    // The meter and the face belong to the hall's HUD: under the panels and screens that come up over play.
    if (ui.ErrorText)
        for (bh::Transform* t : {&ui.SatisfySlider->transform(), &ui.Emoji->transform()})
            t->SetSiblingIndex(ui.ErrorText->transform().GetSiblingIndex());

    // Notices and markers.
    bh::GameObject& noCash = Box(mc, "NotEnoughCashError", kCentre, {0.f, -60.f}, {900.f, 120.f});
    noCash.AddComponent<bh::Image>().color = bh::Color{0.6f, 0.1f, 0.1f, 0.9f};
    Translated(Label(Inset(noCash.transform(), "NotEnoughCashText"), "NOT ENOUGH CASH!", 60));
    noCash.SetActive(false);
    ui.NotEnoughCashError = &noCash;
    bh::GameObject& bill = ClosablePanel(mc, &player, "UnPaidBill", "A BILL IS WAITING IN THE TABLET", {});
    // The notice is its whole message: in the middle, clear of its close control in every language.
    if (bh::Transform* line = bill.transform().Find("UnPaidBillTitle"))
        if (auto* r = line->gameObject().GetComponent<bh::RectTransform>()) {
            r->anchorMin = r->anchorMax = r->pivot = kCentre;
            r->anchoredPosition = {0.f, 0.f};
        }
    bh::GameObject* billRef = &bill;
    bill.transform().Find("CloseUnPaidBill")->gameObject().GetComponent<bh::Button>()->AddListener([billRef] {
        billRef->SetActive(false);
    });
    ui.UnPaidBill = &bill;
    // A dot on the tablet button's corner.
    ui.UnPaidBillTab = &Box(pc, "UnPaidBillTab", kTopRight, {-20.f, -20.f}, {50.f, 50.f});
    auto& billDot = ui.UnPaidBillTab->AddComponent<bh::Image>();
    billDot.color = bh::Color::Red();
    billDot.raycastTarget = false;  // a tap on it is a tap on the tablet button
    ui.UnPaidBillTab->SetActive(false);
    ui.DoubleXPBadge =
        &TextBox(pc, "DoubleXPBadge", kTopLeft, {420.f, -40.f}, {200.f, 80.f}, "2x XP", 48).gameObject();
    ui.DoubleXPBadge->SetActive(false);
    ui.DropButton =
        &ButtonBox(pc, "DropButton", kBottomRight, {-460.f, 60.f}, {kActionButton, kActionButton}, "DROP")
             .gameObject();
    ui.DropButton->SetActive(false);

    // The sprint offer.
    ui.SprintButton =
        &ButtonBox(pc, "SprintButton", kBottomLeft, {60.f, 460.f}, {kActionButton, kActionButton}, "RUN");
    ui.SprintTimer =
        &Box(pc, "SprintTimer", kBottomLeft, {220.f, 490.f}, {240.f, 30.f}).AddComponent<bh::Image>();
    ui.SprintTimer->type = bh::Image::Type::Filled;
    ui.SprintTimer->gameObject().SetActive(false);
    bh::GameObject& sprint = ClosablePanel(mc, &player, "SprintPanel", "RUN TWICE AS FAST FOR 3 MINUTES",
                                           [m] { m->CloseSprintAdPanel(); });
    ButtonBox(sprint.transform(), "SprintAdBtn", kBottom, {0.f, 80.f}, {440.f, kActionButton}, "GO!")
        .AddListener([m] { m->SprintAd(); });
    ui.SprintPanel = &sprint;
    if (hud.is_object()) {
        ui.sprintSeconds = hud.value("sprintSeconds", ui.sprintSeconds);
        ui.notificationSeconds = hud.value("notificationSeconds", ui.notificationSeconds);
        ui.transactionSeconds = hud.value("transactionSeconds", ui.transactionSeconds);
        ui.sprintSpeed = hud.value("sprintSpeed", ui.sprintSpeed);
        ui.walkSpeed = hud.value("walkSpeed", ui.walkSpeed);
    }

    // The holiday button and panel, the daily panels.
    ui.ChristmasButton = &ButtonBox(pc, "ChristmasButton", kTopRight, {-360.f, -40.f},
                                    {kActionButton, kActionButton}, "FESTIVE")
                              .gameObject();
    ui.ChristmasButton->GetComponent<bh::Button>()->AddListener([m] { m->SetChristmasPanel(true); });
    ui.ChristmasButtonShine = &Box(ui.ChristmasButton->transform(), "ChristmasButtonShine", kCentre,
                                   {0.f, 0.f}, {kActionButton + 30.f, kActionButton + 30.f});
    ui.ChristmasButtonShine->AddComponent<bh::Image>().color = bh::Color{1.f, 0.9f, 0.4f, 0.4f};
    ButtonBox(christmas.transform(), "ChristmasEnableBtn", kBottom, {-220.f, 80.f}, {400.f, kActionButton},
              "FESTIVE")
        .AddListener([] {
            if (GymManager::instance) GymManager::instance->ChristmasEvent(true);
        });
    ButtonBox(christmas.transform(), "ChristmasDisableBtn", kBottom, {220.f, 80.f}, {400.f, kActionButton},
              "NORMAL")
        .AddListener([] {
            if (GymManager::instance) GymManager::instance->ChristmasEvent(false);
        });
    CloseBox(christmas.transform(), "CloseChristmasPanel").AddListener([m] { m->SetChristmasPanel(false); });
    ui.DailyMissionPanel =
        &ClosablePanel(mc, &player, "DailyMissionPanel", "DAILY TASKS", [m] { m->openDailyMissions(false); });
    ui.AchievementsPanel =
        &ClosablePanel(mc, &player, "AchievementsPanel", "ACHIEVEMENTS", [m] { m->openAchievements(false); });
    // Under the top row, left of where the tools button and the counters' buttons rise at a large UI scale.
    bh::Button& tasks = ButtonBox(pc, "DailyMissionsButton", kTopRight, {-360.f, -200.f},
                                  {kActionButton, kActionButton}, "TASKS");
    tasks.AddListener([m] { m->openDailyMissions(true); });
    bh::Button& cups = ButtonBox(pc, "AchievementsButton", kTopRight, {-520.f, -200.f},
                                 {kActionButton, kActionButton}, "CUPS");
    cups.AddListener([m] { m->openAchievements(true); });
    // Their words are longer in some languages than the button is wide.
    for (bh::Button* b : {&tasks, &cups})
        if (auto* label = b->gameObject().GetComponentInChildren<bh::Text>(true)) label->fontSize = 38;
    root.AddComponent<CounterViewHud>().PutAwayAtCounters(
        {ui.ChristmasButton, &tasks.gameObject(), &cups.gameObject(),
         ui.SprintButton ? &ui.SprintButton->gameObject() : nullptr,
         ui.Emoji ? &ui.Emoji->gameObject() : nullptr,
         ui.SatisfySlider ? &ui.SatisfySlider->gameObject() : nullptr, ui.DoubleXPBadge});

    bh::GameObject& morning = Panel(mc, "SkipDayScreen", bh::Color{1.f, 0.85f, 0.55f, 0.95f});
    Translated(Label(Inset(morning.transform(), "Title"), "GOOD MORNING!", 96, bh::Color::Black()));
    morning.SetActive(false);
    // Under the level-up screen: that screen stops game time, and with it the morning screen's own timer, so
    // a morning screen over it would hide its continue button for good.
    if (ui.levelUpPanel) morning.transform().SetSiblingIndex(ui.levelUpPanel->transform().GetSiblingIndex());
    ui.SkipDayScreen = &morning;

    // The cash bar's motion: the figure running to its total, the change floating up, coins flying in.
    auto& ticker = cashBar.AddComponent<CashTicker>();
    ticker.figure = ui.CashBarText;
    ticker.change = ui.CashTransectionText;
    for (int k = 0; k < kCoins; ++k) {
        bh::Image& coin = bh::MakeImage(main, "Coin" + std::to_string(k), "icon/cash", Vec2(0.f), Vec2(64.f));
        coin.raycastTarget = false;
        ticker.coins.push_back(&coin);
    }
    for (int k = 0; k < kSparkles; ++k) {
        bh::Image& spark = bh::MakeImage(main, "Sparkle" + std::to_string(k), "icon/star", Vec2(0.f),
                                         Vec2(40.f), bh::Color{1.f, 0.9f, 0.4f, 1.f});
        auto* r = spark.GetComponent<bh::RectTransform>();
        r->anchorMin = r->anchorMax = kTopLeft;
        spark.raycastTarget = false;
        ticker.sparkles.push_back(&spark);
    }

    bh::GameObject& loading = Panel(mc, "Loading", bh::Color{0.05f, 0.05f, 0.08f, 1.f});
    Label(Inset(loading.transform(), "Title"), "BRASSHALL", 120);
    ui.LoadingGroup = &loading.AddComponent<bh::CanvasGroup>();
    ui.Loading = &loading;
    return ui;
}

}  // namespace brass::content
