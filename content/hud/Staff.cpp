/*
 * Builds the cleaner and the mechanic, the tablet's hiring and bills screens and the managers
 * behind them, from staff.json. WorkersManager is created first and receives the two inactive
 * workers, then the widgets and prices of the hiring cards as parallel lists. A card's place in
 * the JSON is its index in those lists and the number passed to Purchase on a tap. BillsHandler is
 * created together with its screen, so it does not exist when the tablet has none, whereas the
 * workers are built either way. The tablet's screens must be in place before the call.
 */
#include "content/hud/Staff.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "content/scene/CardPictures.h"
#include "game/business/BillsHandler.h"
#include "game/business/TabletHandler.h"
#include "game/core/Enums.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/navigation/NavMeshAgent.h"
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
using bh::Vec3;
using nlohmann::json;
using M = bh::MeshRenderer::Mesh;
using parts::Anchored;
using parts::Filling;
using parts::kBottom;
using parts::kCard;
using parts::kLeft;
using parts::kRight;
using parts::kTop;
using parts::kTopLeft;
using parts::kTopRight;
using parts::Picture;
using parts::Plain;

// Layout of the two screens, in reference pixels of the 1920x1080 HUD, under the screen's title.
constexpr float kTitleHeight = 70.f;
// Three cards with two gaps take 3 * 420 + 2 * 40 = 1340 across, centred on the screen.
constexpr Vec2 kStaffCard{420.f, 470.f};
constexpr float kStaffGap = 40.f;
constexpr Vec2 kBillRow{1500.f, 120.f};  // touch targets are at least 120 px
constexpr float kBillGap = 14.f;
const bh::Color kPriceTag{0.96f, 0.62f, 0.14f, 1.f};
// Used for both finished states: the HIRED tag on a card and the PAID mark on a bill.
const bh::Color kHiredTag{0.22f, 0.62f, 0.32f, 1.f};
const bh::Color kLockCover{0.f, 0.f, 0.f, 0.72f};
const bh::Color kLockedPicture{0.8f, 0.8f, 0.8f, 1.f};
const bh::Color kPayButton{0.96f, 0.62f, 0.14f, 1.f};

// Makes an empty object whose transform serves as a place and a facing direction. The yaw turns it
// about the vertical axis and is 0 when left out; the workers keep pointers to these transforms,
// so the objects must stay in the scene.
bh::Transform& Marker(bh::Scene& s, const std::string& name, const json& place) {
    bh::GameObject& o = s.CreateObject(name);
    o.transform().position(V3(At(place, "position")));
    o.transform().eulerAngles({0.f, Num(place, "yaw", 0.f), 0.f});
    return o.transform();
}

/// What the two workers have in common: the figure (legs, a work shirt, a head with a cap, a phone in the
/// hand), the agent and the animator, the idle spot and the way out, and the shared timings.
template <class Worker>
Worker& BuildWorker(bh::Scene& s, const json& d, const json& timings) {
    // The name also starts the names of the two markers and of the paints, so the workers should
    // have different names in the JSON; without one, both would be called "Worker".
    const std::string name = Str(d, "name", "Worker");
    const float height = Num(d, "height", 1.75f);
    bh::Transform& out = Marker(s, name + "ReturnPosition", At(d, "returnPosition"));
    bh::Transform& idle = Marker(s, name + "IdlePosition", At(d, "idlePosition"));
    bh::GameObject& root = s.CreateObject(name);
    root.tag = "Worker";
    // It first walks in from the way out.
    root.transform().position(out.position());
    root.transform().rotation(out.rotation());
    bh::GameObject& body = s.CreateObject("Body", &root.transform());
    bh::Transform* b = &body.transform();
    // The body scales with the height: at 1.75 the legs reach 0.7875 and the shirt ends at 1.4.
    // The head has a fixed size and is placed from the top, 0.22 high around height - 0.11, so its
    // crown meets the full height.
    const float leg = height * 0.45f;
    const float torso = height * 0.35f;
    Solid(s, "Legs", b, {0.f, leg * 0.5f, 0.f}, {0.35f, leg, 0.25f},
          Paint(name + "Trousers", Html(At(d, "trousers"), bh::Color::Black())));
    Solid(s, "WorkShirt", b, {0.f, leg + torso * 0.5f, 0.f}, {0.46f, torso, 0.29f},
          Paint(name + "Shirt", Html(At(d, "shirt"), bh::Color::Gray())), M::Capsule)
        .GetComponent<bh::MeshRenderer>()
        ->model = "figure/shirt";
    Solid(s, "Head", b, {0.f, height - 0.11f, 0.f}, {0.22f, 0.22f, 0.22f},
          Paint(name + "Skin", Html(At(d, "skin"), bh::Color::White())), M::Sphere);
    Solid(s, "Cap", b, {0.f, height - 0.02f, 0.03f}, {0.25f, 0.08f, 0.3f},
          Paint(name + "Cap", Html(At(d, "cap"), bh::Color::White())), M::Cylinder)
        .GetComponent<bh::MeshRenderer>()
        ->model = "figure/cap";
    // Attached to the root and not to the body, so w.mesh and w.Phone below can be shown and
    // hidden independently of each other.
    bh::GameObject& phone = Solid(s, "Phone", &root.transform(), {0.18f, leg + torso * 0.5f, 0.2f},
                                  {0.07f, 0.13f, 0.02f}, Paint("Phone", bh::Color{0.08f, 0.08f, 0.1f, 1.f}));
    phone.SetActive(false);

    // The agent and the animator go on before the worker component, so they are already on the
    // object when it is added.
    auto& agent = root.AddComponent<bh::NavMeshAgent>();
    agent.speed = Num(d, "speed", 1.8f);
    agent.radius = 0.3f;
    agent.height = height;
    agent.stoppingDistance = Num(d, "stoppingDistance", 0.3f);
    root.AddComponent<bh::Animator>();
    auto& w = root.AddComponent<Worker>();
    w.idlePosition = &idle;
    w.returnPosition = &out;
    w.mesh = &body;
    w.Phone = &phone;
    // The check interval and the number of tasks before a rest come from the worker's own entry;
    // the timings after them come from the section both workers share. A missing key keeps the
    // class's default.
    w.checkInterval = Num(d, "checkInterval", w.checkInterval);
    w.maxTasksBeforeIdle = Num(d, "maxTasksBeforeIdle", w.maxTasksBeforeIdle);
    w.taskSeconds = Num(timings, "taskSeconds", w.taskSeconds);
    w.idleWaitMin = Num(timings, "idleWaitMin", w.idleWaitMin);
    w.idleWaitMax = Num(timings, "idleWaitMax", w.idleWaitMax);
    w.walkGraceSeconds = Num(timings, "walkGraceSeconds", w.walkGraceSeconds);
    w.projectReach = Num(timings, "projectReach", w.projectReach);
    w.reachTolerance = Num(timings, "reachTolerance", w.reachTolerance);
    // Away until the venue manager or the hiring brings it in.
    root.SetActive(false);
    return w;
}

/// A tool in the worker's hand, hidden until its work.
bh::GameObject& Tool(bh::Scene& s, bh::GameObject& worker, const char* name, Vec3 size, bh::Color c, M mesh) {
    // The offset is the same for both workers and does not follow their height. It puts the tool
    // at x = -0.2, on the other side from the phone at 0.18.
    bh::GameObject& o =
        Solid(s, name, &worker.transform(), {-0.2f, 0.85f, 0.25f}, size, Paint(name, c), mesh);
    o.SetActive(false);
    return o;
}

// The template argument decides which handler goes on the figure; the figure itself is built the
// same way for both. The tools are added afterwards because they belong to one trade each, and the
// manager is given the finished workers last.
void BuildWorkers(bh::Scene& s, WorkersManager& hiring, const json& data) {
    const json& timings = At(data, "timings");
    auto& cleaner = BuildWorker<CleanerHandler>(s, At(data, "cleaner"), timings);
    cleaner.Spray = &Tool(s, cleaner.gameObject(), "Spray", {0.07f, 0.18f, 0.07f},
                          bh::Color{0.85f, 0.2f, 0.25f, 1.f}, M::Cylinder);
    cleaner.Spray->GetComponent<bh::MeshRenderer>()->model = "tool/spray";
    cleaner.cloth = &Tool(s, cleaner.gameObject(), "Cloth", {0.2f, 0.03f, 0.2f},
                          bh::Color{0.95f, 0.9f, 0.5f, 1.f}, M::Cube);
    auto& mechanic = BuildWorker<MechanicHandler>(s, At(data, "mechanic"), timings);
    mechanic.wrench = &Tool(s, mechanic.gameObject(), "Wrench", {0.04f, 0.03f, 0.3f},
                            bh::Color{0.7f, 0.72f, 0.75f, 1.f}, M::Cube);
    mechanic.wrench->GetComponent<bh::MeshRenderer>()->model = "tool/wrench";
    hiring.Cleaner = &cleaner;
    hiring.Mechanic = &mechanic;
}

/// A worker's card shows the tools of the trade: the cleaner's broom slanted as it is held, the mechanic's
/// toolbox with a spanner leaning on it, the trainer's dumbbell.
KitPicture TradePicture(std::string_view kind) {
    // The names are compared exactly. Any kind other than these two gets the dumbbell, so a new or
    // misspelt kind shows the trainer's picture.
    if (kind == "Cleaner")
        return {"tool/broom", {0.44f, 0.95f, 0.16f}, {0.2f, 0.45f, 0.85f, 1.f}, {0.f, 0.f, -0.6f}};
    if (kind == "Mechanic")
        return {"emblem/toolbox", {0.5f, 0.32f, 0.24f}, {0.85f, 0.15f, 0.12f, 1.f}, {-0.3f, 0.f, 0.f}};
    return {"emblem/dumbbell", {0.42f, 0.16f, 0.16f}, {0.85f, 0.25f, 0.2f, 1.f}, {0.f, 0.f, 0.5f}};
}

/// The hiring screen: one card per kind, the card its tap target.
void BuildHiringScreen(bh::GameObject& screen, WorkersManager& hiring, const json& items) {
    WorkersManager* manager = &hiring;
    int i = 0;
    for (const auto& d : items) {
        // Places the cards around the centre on the assumption that there are three: with a step
        // of 420 + 40 = 460 they stand at -460, 0 and 460. A fourth would go to 920 and the row
        // would no longer be centred.
        const float x = (static_cast<float>(i) - 1.f) * (kStaffCard.x + kStaffGap);
        bh::GameObject& card = bh::MakeUiObject(screen, "Staff" + Str(d, "kind"), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {x, -40.f}, kStaffCard);
        card.AddComponent<bh::Image>().color = kCard;
        auto& button = card.AddComponent<bh::Button>();
        const int index = i;
        button.AddListener([manager, index] { manager->Purchase(index); });
        Plain(Anchored(card, "Name", kTop, {0.f, -30.f}, {400.f, 70.f}), Str(d, "title"), 48);
        const std::string sprite = "icon/" + Str(d, "kind");
        // Ties the trade's kit to the sprite name that the card's picture and its dimmed twin
        // under the lock both use.
        ShowOnCards(screen.scene(), sprite, TradePicture(Str(d, "kind")));
        Picture(Anchored(card, "Picture", kTop, {0.f, -110.f}, {150.f, 150.f}), bh::Color::White(), sprite);
        bh::Text& wage = Plain(Anchored(card, "perdayText", kTop, {0.f, -275.f}, {400.f, 56.f}), "", 36);
        // The price and the HIRED tag have the same place and size, so one replaces the other; a
        // card starts with its price showing.
        bh::GameObject& price = Anchored(card, "PriceBtn", kBottom, {0.f, 20.f}, {300.f, 80.f});
        Picture(price, kPriceTag);
        Plain(Filling(price, "Price"), "", 44);
        bh::GameObject& hired = Anchored(card, "PurchasedBtn", kBottom, {0.f, 20.f}, {300.f, 80.f});
        Picture(hired, kHiredTag);
        Plain(Filling(hired, "HiredText"), "HIRED", 44);
        hired.SetActive(false);
        // Made after the card's other children so that it covers them. Its dimmed picture has the
        // same size and offset as the one below and falls exactly on top of it.
        bh::GameObject& lock = Filling(card, "Lock");
        Picture(lock, kLockCover);
        // Locked, the card still shows the trade, dimmed, with the padlock beside it.
        Picture(Anchored(lock, "LockedPicture", kTop, {0.f, -110.f}, {150.f, 150.f}), kLockedPicture, sprite);
        Picture(Anchored(lock, "LockIcon", kTop, {-150.f, -150.f}, {80.f, 80.f}), bh::Color::White(),
                "icon/lock");
        Plain(Anchored(lock, "LockText", kBottom, {0.f, 30.f}, {400.f, 68.f}), "WORKERS LICENCE", 32);
        lock.SetActive(false);
        // These seven lists grow together, one item per card, and are matched by index. A card
        // that skipped one of them would shift the entries of all cards after it. A missing price
        // or daily wage is stored as 0 to keep the count right.
        hiring.Items.push_back(&button);
        hiring.PriceBtns.push_back(&price);
        hiring.perdayText.push_back(&wage);
        hiring.PurchasedBtns.push_back(&hired);
        hiring.Locks.push_back(&lock);
        hiring.Prices.push_back(Num(d, "price", 0.f));
        hiring.perDay.push_back(Num(d, "perDay", 0.f));
        ++i;
    }
    // A wrong count is logged and nothing more: the cards made so far stay on the screen and in
    // the lists.
    if (i != 3) bh::Log::Error("the hiring list has {} items; the kinds of staff are three", i);
}

/// One bill's row: the day, the amount, the pay button and the paid mark.
bh::Prefab BillEntry() {
    return bh::Prefab{
        "BillEntry", [](bh::GameObject& root) {
            auto& rect = root.AddComponent<bh::RectTransform>();
            rect.sizeDelta = kBillRow;
            Picture(root, kCard);
            auto& item = root.AddComponent<BillItem>();
            Plain(Anchored(root, "DayLabel", kLeft, {30.f, 0.f}, {160.f, 80.f}), "DAY", 40);
            item.NameText = &Plain(Anchored(root, "NameText", kLeft, {190.f, 0.f}, {200.f, 80.f}), "", 48);
            item.PriceText = &Plain(Anchored(root, "PriceText", kLeft, {520.f, 0.f}, {400.f, 80.f}), "", 48);
            // Made at offset zero and then moved: once anchors and pivot are on the right, the -20
            // set below is the distance from the row's right edge.
            bh::Button& pay = bh::MakeButton(root, "PayButton", "PAY", Vec2(0.f), {300.f, 100.f});
            auto& payRect = *pay.GetComponent<bh::RectTransform>();
            payRect.anchorMin = payRect.anchorMax = payRect.pivot = kRight;
            payRect.anchoredPosition = {-20.f, 0.f};
            pay.GetComponent<bh::Image>()->color = kPayButton;
            item.button = &pay;
            // Covers the same 300 x 100 box as the pay button, so a paid bill shows the mark where
            // the button was.
            bh::GameObject& paid = Anchored(root, "Paid", kRight, {-20.f, 0.f}, {300.f, 100.f});
            Picture(paid, kHiredTag);
            Plain(Filling(paid, "PaidText"), "PAID", 44);
            paid.SetActive(false);
            item.paid = &paid;
            // The whole row is left switched off, unlike the task and achievement rows, so an
            // entry is not seen until something activates it.
            root.SetActive(false);
        }};
}

/// The bills screen: a scroll view over the list the entries are made in.
void BuildBillsScreen(bh::Scene& s, bh::GameObject& screen, const json& data) {
    // The view fills the screen except for the title: it is 70 + 10 = 80 shorter than its parent
    // and moved down by half of that, 40, so the top comes down by 80 and the foot stays put.
    bh::GameObject& view =
        bh::MakeUiObject(screen, "BillsScroll", Vec2(0.f), Vec2(1.f), {0.f, -(kTitleHeight + 10.f) * 0.5f},
                         {0.f, -(kTitleHeight + 10.f)});
    auto& scroll = view.AddComponent<bh::ScrollRect>();
    // Stretched along the view's top edge with no height, and its pivot set to the top below, so
    // the list grows downwards and opens at its first entry.
    bh::GameObject& grid = bh::MakeUiObject(view, "Grid", kTopLeft, kTopRight, Vec2(0.f), Vec2(0.f));
    grid.GetComponent<bh::RectTransform>()->pivot = kTop;
    auto& layout = grid.AddComponent<bh::GridLayoutGroup>();
    layout.cellSize = kBillRow;
    layout.spacing = {kBillGap, kBillGap};
    layout.padding = 4.f;
    layout.columns = 1;
    scroll.content = grid.GetComponent<bh::RectTransform>();
    // The handler lives on an object of its own in the scene, not on the screen, so it does not go
    // inactive with the tablet's screen.
    auto& bills = s.CreateObject("BillsHandler").AddComponent<BillsHandler>();
    // Rent and the increment are 0 when the JSON leaves them out.
    bills.GymRent = Num(data, "GymRent", 0.f);
    bills.IncrementPerMach = Num(data, "IncrementPerMach", 0.f);
    bills.ItemPrefab = BillEntry();
    bills.Grid = &grid.transform();
}

// Turns a role into its screen. A negative index means the tablet has no screen for the role; that
// case and an index past the end both give nullptr, which the callers have to test for.
bh::GameObject* ScreenFor(TabletHandler& tablet, const char* role) {
    const int i = TabletScreenFor(role);
    if (i < 0 || static_cast<std::size_t>(i) >= tablet.Screens.size()) return nullptr;
    return tablet.Screens[static_cast<std::size_t>(i)];
}

}  // namespace

void BuildStaff(bh::Scene& s, TabletHandler& tablet, UIManager& /*ui*/) {
    const json data = LoadJson("staff.json");
    auto& hiring = s.CreateObject("WorkersManager").AddComponent<WorkersManager>();
    BuildWorkers(s, hiring, At(data, "workers"));
    // Without this screen the manager still has its two workers, but its lists of cards and prices
    // stay empty.
    if (bh::GameObject* screen = ScreenFor(tablet, "staffHiring"))
        BuildHiringScreen(*screen, hiring, At(data, "hiring"));
    else
        bh::Log::Error("the tablet has no staff screen; nobody can be hired");
    if (bh::GameObject* screen = ScreenFor(tablet, "bills"))
        BuildBillsScreen(s, *screen, At(data, "bills"));
    else
        bh::Log::Error("the tablet has no bills screen; bills are not listed");
}

}  // namespace brass::content
