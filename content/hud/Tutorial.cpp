#include "content/hud/Tutorial.h"

#include <algorithm>

#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;
using nlohmann::json;
using parts::Anchored;
using parts::kBottom;
using parts::kBottomRight;
using parts::kButton;
using parts::kCentre;
using parts::kTop;
using parts::kTopRight;

constexpr Vec2 kFingerSize{90.f, 90.f};
// The tutorial's words lie in a column under the aim mark, a gap below the middle of the view: the objective
// banner at its top, the lesson under it and the lesson's NEXT at its foot. On a short view at a large UI
// scale the column shrinks to fit the lower half, so nothing of it reaches the aim mark or off the view.
constexpr float kColumnGap = 40.f;
constexpr Vec2 kColumnSize{1200.f, 470.f};
constexpr float kLessonTop = 165.f;  // from the column's top, under the banner and its arrow
constexpr float kSkipTop = 330.f;
constexpr Vec2 kSkipSize{360.f, 140.f};
// A lesson's panel holds two lines of its text; a line holds about this many letters.
constexpr Vec2 kLessonSize{1200.f, 150.f};
constexpr int kLessonFont = 56;
constexpr std::size_t kLessonLineChars = 40;
const bh::Color kPanel{0.08f, 0.09f, 0.13f, 0.92f};
const bh::Color kFinger{1.f, 0.9f, 0.3f, 0.95f};

bh::Text& Words(bh::GameObject& parent, std::string name, std::string text, int size) {
    bh::GameObject& o = bh::MakeUiObject(parent, std::move(name), Vec2(0.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    return t;
}

bh::Button& Press(bh::GameObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 pos,
                  Vec2 size) {
    bh::Button& b = bh::MakeButton(parent, std::move(name), std::move(label), pos, size);
    auto& r = *b.GetComponent<bh::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    b.GetComponent<bh::Image>()->color = kButton;
    b.transform().Find("Label")->gameObject().GetComponent<bh::Text>()->fontSize = 44;
    return b;
}

/// A pointing hand: a marker beside a button that lets taps through, hidden at first.
bh::GameObject* Finger(bh::GameObject* canvas, std::string name, Vec2 anchor, Vec2 pos) {
    if (!canvas) return nullptr;
    bh::GameObject& f = Anchored(*canvas, std::move(name), anchor, pos, kFingerSize);
    auto& image = f.AddComponent<bh::Image>();
    image.color = kFinger;
    image.raycastTarget = false;
    Words(f, "Hand", "v", 56).color = bh::Color::Black();
    f.SetActive(false);
    return &f;
}

/// A lesson panel in the middle of the screen with its text, hidden at first. A text longer than a line of
/// the panel holds is broken over two lines, so it keeps its size.
bh::GameObject& Lesson(bh::GameObject& column, std::string name, std::string text) {
    bh::GameObject& panel = Anchored(column, name, kTop, {0.f, -kLessonTop}, kLessonSize);
    panel.AddComponent<bh::Image>().color = kPanel;
    // Shown through its translation, the English text being the term; the table breaks each over its lines.
    const std::string term = text;
    if (text.size() > kLessonLineChars && text.find('\n') == std::string::npos) text = parts::TwoLines(text);
    Words(panel, name + "Text", std::move(text), kLessonFont).SetTerm(term);
    panel.SetActive(false);
    return panel;
}

/// A marker floating over a place of the hall, hidden at first.
bh::GameObject& Pointer(bh::Scene& s, std::string name, Vec3 at, Vec3 size, std::shared_ptr<bh::Material> m) {
    bh::GameObject& o =
        Solid(s, std::move(name), nullptr, at, size, std::move(m), bh::MeshRenderer::Mesh::Sphere);
    o.SetActive(false);
    return o;
}

/// A thing the interaction ray sees: on the interactable layer with a box around it.
bh::GameObject& Seen(bh::GameObject& o, std::string tag) {
    o.tag = std::move(tag);
    o.layer = InteractableLayer();
    o.AddComponent<bh::BoxCollider>();
    return o;
}

GymMachine* StationNamed(const GymManager& venue, const json& d) {
    const std::string type = Str(d, "type");
    const int id = Num(d, "Id", 0);
    for (GymMachine* m : venue.Machines)
        if (m && Name(m->type) == type && m->Id == id) return m;
    bh::Log::Error("the tutorial names no station of the venue: {} {}", type, id);
    return nullptr;
}

/// Real mess of a step under an inactive holder, one piece per place; the step lists it when shown.
bh::GameObject& MessAt(bh::Scene& s, std::string name, const std::vector<bh::Prefab>& templates,
                       const json& places) {
    bh::GameObject& holder = s.CreateObject(std::move(name));
    if (!templates.empty())
        for (const auto& p : places)
            s.Instantiate(templates.front(), V3(p), bh::QuatIdentity(), &holder.transform());
    holder.SetActive(false);
    return holder;
}

/// A look-alike of that mess that nothing can clean: what the hall shows before the step.
bh::GameObject& DummyAt(bh::Scene& s, std::string name, const json& places, Vec3 size, bh::Color colour) {
    bh::GameObject& holder = s.CreateObject(std::move(name));
    auto paint = Paint(holder.name, colour);
    for (const auto& p : places)
        Solid(s, "Dummy", &holder.transform(), V3(p) + Vec3(0.f, size.y * 0.5f, 0.f), size, paint);
    holder.SetActive(false);
    return holder;
}

bh::ScrollRect* ScrollOn(TabletHandler& tablet, int screen, const char* name) {
    if (screen < 0 || static_cast<std::size_t>(screen) >= tablet.Screens.size()) return nullptr;
    bh::Transform* view = tablet.Screens[static_cast<std::size_t>(screen)]->transform().Find(name);
    return view ? view->gameObject().GetComponent<bh::ScrollRect>() : nullptr;
}

}  // namespace

TutorialManager& BuildTutorial(bh::Scene& s, GymManager& venue, UIManager& ui, const GarbageHandler& mess,
                               TabletHandler& tablet) {
    const json data = LoadJson("tutorial.json");
    auto& t = s.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    t.rotationSpeed = Num(data, "rotationSpeed", t.rotationSpeed);
    t.stopThreshold = Num(data, "stopThreshold", t.stopThreshold);
    t.startCash = Num(data, "startCash", t.startCash);
    t.venuePrice = Num(data, "venuePrice", t.venuePrice);
    t.stepGrant = Num(data, "stepGrant", t.stepGrant);
    t.startGarbage = Num(data, "startGarbage", t.startGarbage);
    t.startHour = Num(data, "startHour", t.startHour);
    t.bannerSlide = Num(data, "bannerSlide", t.bannerSlide);
    t.TutorialStation = StationNamed(venue, At(data, "station"));
    t.RepairMachine = StationNamed(venue, At(data, "repairStation"));
    t.DoorLeft = venue.DoorLeft;
    t.DoorRight = venue.DoorRight;
    t.OpenSign = venue.OpenSign;
    t.CloseSign = venue.CloseSign;
    t.playerObject = venue.PlayerObject;
    t.cameraLook =
        venue.PlayerObject ? venue.PlayerObject->GetComponent<bh::FirstPersonController>() : nullptr;

    // The hall's side: the for-sale board, the pointers, the pick-ups and the mess of the steps.
    const json& board = At(data, "forSaleBoard");
    bh::GameObject& sale =
        Solid(s, "GymForSale", nullptr, V3(At(board, "position")), V3(At(board, "size"), {1.4f, 0.9f, 0.1f}),
              Paint("GymForSale", Html(At(board, "color"), bh::Color::Red())));
    Seen(sale, "Untagged");
    // It stands on two posts, and its box reaches the floor: the player walks round it, not through it.
    if (auto* box = sale.GetComponent<bh::BoxCollider>()) {
        const Vec3 size = sale.transform().localScale();
        const float below = sale.transform().position().y - size.y * 0.5f;
        if (below > 0.f && size.y > 0.f) {
            box->size = {1.f, 1.f + below / size.y, 1.f};
            box->center = {0.f, -below / size.y * 0.5f, 0.f};
            auto wood = Paint("SalePost", bh::Color{0.35f, 0.25f, 0.15f, 1.f});
            for (float side : {-0.4f, 0.4f})
                Solid(s, "Post", &sale.transform(), {side, -0.5f - below / size.y * 0.5f, 0.f},
                      {0.06f / std::max(size.x, 1e-3f), below / size.y, 0.6f}, wood);
        }
    }
    // Its words, on its face: a text of the world, read at the size the board is seen at.
    {
        const Vec3 size = sale.transform().localScale();
        bh::GameObject& words = s.CreateObject("ForSaleText", &sale.transform());
        words.transform().localPosition({0.f, 0.f, 0.f});
        words.transform().localScale(
            {1.f / std::max(size.x, 1e-3f), 1.f / std::max(size.y, 1e-3f), 1.f / std::max(size.z, 1e-3f)});
        auto& text = words.AddComponent<bh::Text>();
        text.text = Str(board, "text");
        if (text.text.empty()) text.text = "FOR SALE";
        text.SetTerm(text.text);
        // A loose text's font pixel is half a centimetre: a fifth of a metre tall, the width of the board.
        text.fontSize = 44;
        text.color = bh::Color::White();
    }
    sale.SetActive(false);
    t.ForSaleBoard = &sale;
    const json& pointers = At(data, "pointers");
    auto mark = Paint("TutorialPointer", Html(At(pointers, "color"), bh::Color{1.f, 0.85f, 0.1f, 1.f}));
    const Vec3 markSize = V3(At(pointers, "size"), Vec3(0.3f));
    t.SaleBoardPointer = &Pointer(s, "SaleBoardPointer", V3(At(pointers, "saleBoard")), markSize, mark);
    t.DoorPointer = &Pointer(s, "DoorPointer", V3(At(pointers, "door")), markSize, mark);
    t.CounterPointer = &Pointer(s, "CounterPointer", V3(At(pointers, "counter")), markSize, mark);
    t.GarbagePointer = &Pointer(s, "GarbagePointer", V3(At(pointers, "garbage")), markSize, mark);
    t.RepairMachineIndicator =
        &Pointer(s, "RepairMachineIndicator", V3(At(pointers, "repair")), markSize, mark);
    if (bh::GameObject* bin = s.Find("GarbageBin")) {
        const Vec3 size = bin->transform().localScale() * 1.15f;
        t.GarbageOutline = &Solid(s, "GarbageOutline", nullptr, bin->transform().position(), size,
                                  Paint("GarbageOutline", bh::Color{1.f, 0.9f, 0.3f, 0.35f}),
                                  bh::MeshRenderer::Mesh::Cylinder);
        t.GarbageOutline->SetActive(false);
    }
    const json& pickups = At(data, "pickups");
    const Vec3 pickupSize = V3(At(pickups, "size"), {0.3f, 0.9f, 0.3f});
    bh::GameObject** tools[] = {&t.Broom, &t.Spray, &t.Wrench};
    const char* toolNames[] = {"Broom", "Spray", "Wrench"};
    for (int i = 0; i < 3; ++i) {
        const json& p = At(pickups, toolNames[i]);
        bh::GameObject& o = Solid(s, std::string(toolNames[i]) + "Pickup", nullptr, V3(At(p, "position")),
                                  pickupSize, Paint(toolNames[i], Html(At(p, "color"), bh::Color::Gray())));
        Seen(o, toolNames[i]);
        o.SetActive(false);
        *tools[i] = &o;
    }
    t.TrashBags = &MessAt(s, "TrashBags", mess.garbagePrefabs, At(data, "trash"));
    t.Footprints = &MessAt(s, "Footprints", mess.dirtPrefabs, At(data, "footprints"));
    bh::GameObject& smell = s.CreateObject("TutorialSmell");
    if (!mess.smellPrefabs.empty())
        s.Instantiate(mess.smellPrefabs.front(), V3(At(data, "smell")), bh::QuatIdentity(),
                      &smell.transform());
    smell.SetActive(false);
    t.Smell = &smell;
    t.DummyTrashBags = &DummyAt(s, "DummyTrashBags", At(data, "trash"), Vec3(0.25f), {0.3f, 0.3f, 0.3f, 1.f});
    t.DummyFootprints = &DummyAt(s, "DummyFootprints", At(data, "footprints"), {0.7f, 0.01f, 0.7f},
                                 {0.25f, 0.18f, 0.1f, 0.8f});

    // The HUD's side.
    bh::GameObject* main = ui.MainCanvas;
    bh::GameObject* player = ui.PlayerCanvas;
    if (!main || !player) {
        bh::Log::Error("the HUD has no canvases for the tutorial");
        return t;
    }
    bh::GameObject& column = Anchored(*main, "TutorialColumn", kTop, Vec2(0.f), kColumnSize);
    {
        // Its top a gap under the middle of the view.
        auto& place = *column.GetComponent<bh::RectTransform>();
        place.anchorMin = place.anchorMax = kCentre;
        place.anchoredPosition = {0.f, -kColumnGap};
        parts::KeepWhole(column);
    }
    const json& bannerData = At(data, "banner");
    bh::GameObject& banner = Anchored(column, "Objective", kTop, V2(At(bannerData, "position"), Vec2(0.f)),
                                      V2(At(bannerData, "size"), {1000.f, 110.f}));
    banner.AddComponent<bh::Image>().color = kPanel;
    t.objText = &Words(banner, "objText", "", Num(bannerData, "fontSize", 52));
    bh::Text& tick = Words(banner, "objTick", "DONE!", Num(bannerData, "fontSize", 52));
    tick.SetTerm(tick.text);
    tick.color = bh::Color{0.35f, 0.9f, 0.4f, 1.f};
    tick.gameObject().SetActive(false);
    t.objTick = &tick.gameObject();
    bh::GameObject& arrow = Anchored(banner, "objArrow", kBottom, {0.f, -55.f}, {80.f, 45.f});
    Words(arrow, "Arrow", "^", 44);  // as tall as its box
    arrow.SetActive(false);
    t.objArrow = &arrow;
    banner.SetActive(false);
    t.objective = &banner;

    const json& lessons = At(data, "lessons");
    t.ObjectiveTutorial = &Lesson(column, "ObjectiveTutorial", Str(lessons, "ObjectiveTutorial"));
    t.CamTutorial = &Lesson(column, "CamTutorial", Str(lessons, "CamTutorial"));
    t.MoveTutorial = &Lesson(column, "MoveTutorial", Str(lessons, "MoveTutorial"));
    t.SkipBtn = &Press(column, "SkipBtn", "NEXT", kTop, {0.f, -kSkipTop}, kSkipSize);
    if (auto* label = t.SkipBtn->gameObject().GetComponentInChildren<bh::Text>(true))
        label->SetTerm(label->text);
    t.SkipBtn->gameObject().SetActive(false);

    // The language and rename panels are the HUD's own; closing either completes its step.
    t.LanguagePanel = ui.LanguagePanel;
    t.RenamePanel = ui.ChangePanel;
    UIManager* hud = &ui;
    t.openRenamePanel = [hud] { hud->SetRenamePanel(true); };

    // The cover that blocks looking lies under every button; the store block under the tablet button.
    bh::GameObject& camBlock = bh::MakePanel(*player, "CamBlock", bh::Color::Clear()).gameObject();
    camBlock.transform().SetAsFirstSibling();
    camBlock.SetActive(false);
    t.CamBlock = &camBlock;
    bh::GameObject& storeBlock =
        bh::MakePanel(*player, "StoreBlock", bh::Color{0.f, 0.f, 0.f, 0.35f}).gameObject();
    if (ui.TabletButton)
        storeBlock.transform().SetSiblingIndex(ui.TabletButton->transform().GetSiblingIndex());
    storeBlock.SetActive(false);
    t.StoreBlock = &storeBlock;

    t.interactFinger = Finger(player, "interactFinger", kBottomRight, {-145.f, 270.f});
    t.WrenchButtonFinger = Finger(player, "WrenchButtonFinger", kBottomRight, {-505.f, 480.f});
    t.TabFinger = Finger(player, "TabFinger", kTopRight, {-65.f, -190.f});
    t.DoorFinger = Finger(player, "DoorFinger", kBottomRight, {-145.f, 270.f});
    // A pointer into a panel is the panel's own: it draws over it and hides with it. The tablet and the
    // purchase panel lie in the middle of the screen, so the pointers keep their places from the middle.
    bh::GameObject* tabletPanel = tablet.Tablet ? tablet.Tablet : main;
    bh::GameObject* purchasePanel = ui.PurchasePanel ? ui.PurchasePanel : main;
    // The membership pointer lies on the counter's screen, over the membership the customer asks for.
    bh::GameObject* counterScreen = main;
    if (auto* counter = s.FindObjectOfType<CashCounterManager>(true); counter && counter->membershipButton[0])
        if (bh::Transform* screen = counter->membershipButton[0]->transform().parent())
            counterScreen = &screen->gameObject();
    t.membershipFinger = Finger(counterScreen, "membershipFinger", kCentre, {0.f, 0.f});
    t.closeCounterFinger = Finger(main, "closeCounterFinger", kTopRight, {-145.f, -190.f});
    t.itemFinger = Finger(tabletPanel, "itemFinger", kCentre, {-560.f, 180.f});
    t.PurchaseFinger = Finger(purchasePanel, "PurchaseFinger", kCentre, {-220.f, -170.f});
    t.LicenseFinger = Finger(tabletPanel, "LicenseFinger", kCentre, {-460.f, 300.f});
    // The banner, the lessons and the pointers of the hall lie under every panel that comes up over play
    // (the tablet, the purchase panel, the day's and the level's screens, the pause), which draw after it.
    if (tablet.Tablet && &tablet.Tablet->transform().parent()->gameObject() == main)
        for (bh::GameObject* o : {&column, t.closeCounterFinger})
            if (o) o->transform().SetSiblingIndex(tablet.Tablet->transform().GetSiblingIndex());
    // The licence lesson's hand lies on the item it asks for, wherever the list has it and however it
    // scrolls.
    bh::GameObject* askedLicence = nullptr;
    for (LicenseItem* item : s.FindObjectsOfType<LicenseItem>(true))
        if (item->PurchasePref == TutorialManager::kLessonLicence) askedLicence = &item->gameObject();
    if (askedLicence)
        t.LicenseItemFinger = Finger(askedLicence, "LicenseItemFinger", kCentre, Vec2(0.f));
    else
        bh::Log::Error("the licence list has no item for the licence lesson");

    t.Joystick = ui.joystick ? &ui.joystick->gameObject() : nullptr;
    t.SprintButton = ui.SprintButton ? &ui.SprintButton->gameObject() : nullptr;
    t.BroomButton = ui.BroomButton;
    t.SprayButton = ui.SprayButton;
    for (const char* name : {"DailyMissionsButton", "AchievementsButton"})
        if (bh::Transform* b = player->transform().Find(name))
            if (auto* button = b->gameObject().GetComponent<bh::Button>())
                t.buttonsTodisable.push_back(button);

    // The tablet: its tabs but the store's are the other buttons; the store and licence lists scroll.
    const int store = TabletScreenFor("stationStore");
    const int licences = TabletScreenFor("licences");
    for (std::size_t i = 0; i < tablet.HeaderButtons.size(); ++i) {
        bh::Button* tab = tablet.HeaderButtons[i];
        if (static_cast<int>(i) == store)
            t.StoreButton = tab;
        else
            t.otherButtons.push_back(tab);
        if (static_cast<int>(i) == licences) t.LicenseButton = tab;
    }
    t.StoreScroll = ScrollOn(tablet, store, "StoreScroll");
    t.LicenseScroll = ScrollOn(tablet, licences, "LicenceScroll");
    return t;
}

}  // namespace brass::content
