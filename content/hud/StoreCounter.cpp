#include "content/hud/StoreCounter.h"

#include <cmath>
#include <string>

#include "content/data/ContentData.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/counters/GymShopManager.h"
#include "game/counters/RackItem.h"
#include "game/counters/productOption.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {
using bh::Vec2;
using bh::Vec3;
using nlohmann::json;

constexpr Vec2 kScreenSize{1920.f, 1080.f};  // the counter screen, in its own pixels
// While nobody waits: a shade that keeps the buttons from taps, the counter still seen through it, and the
// band its words lie on.
const bh::Color kWaitingShade{0.05f, 0.07f, 0.12f, 0.35f};
const bh::Color kWaitingBand{0.05f, 0.07f, 0.12f, 0.9f};
constexpr Vec2 kProductButton{440.f, 180.f};
constexpr int kProductColumns = 3;
constexpr int kLvl2Rack = 2;  // the rackId the Products Lvl 2 licence shows
constexpr int kLvl3Rack = 3;  // the rackId the Products Lvl 3 licence shows

StoreItem ItemNamed(const std::string& name) {
    for (int i = 1; i <= static_cast<int>(StoreItem::Milk); ++i)
        if (Name(static_cast<StoreItem>(i)) == name) return static_cast<StoreItem>(i);
    bh::Log::Error("unknown product \"{}\" on the store counter", name);
    return StoreItem::none;
}

bh::GameObject& Group(bh::Scene& s, const char* name, const json& place, bh::Transform* parent = nullptr) {
    bh::GameObject& o = s.CreateObject(name, parent);
    o.transform().position(V3(At(place, "position")));
    o.transform().eulerAngles({0.f, Num(place, "yaw", 0.f), 0.f});
    return o;
}
}  // namespace

GymShopManager& BuildStoreCounter(bh::Scene& s, const json& deskData, GymManager& gm) {
    const json data = LoadJson("store.json");
    auto& store = s.CreateObject("GymShopManager").AddComponent<GymShopManager>();
    store.CustomerQueuePos = &Group(s, "ShopCounterQueue", At(data, "queue")).transform();

    // What the licence shows: the desk, its camera and its screen.
    const Vec3 pos = V3(At(deskData, "position"), {-6.f, 0.55f, -4.f});
    bh::GameObject& things = s.CreateObject("ProteinShopThings");
    gm.ProteinShopThings = &things;
    bh::GameObject& desk =
        Solid(s, "ShopCounter", &things.transform(), pos, V3(At(deskData, "size"), {3.f, 1.1f, 0.8f}),
              Paint("StoreCounter", bh::Color{0.3f, 0.3f, 0.35f, 1.f}));
    desk.GetComponent<bh::MeshRenderer>()->model = "prop/counter";
    desk.GetComponent<bh::MeshRenderer>()->material()->SetTexture("_MainTex", "surface/wood");
    desk.tag = "ShopCounter";
    desk.layer = InteractableLayer();
    desk.AddComponent<bh::BoxCollider>();
    desk.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Obstacle;

    const Vec3 screenPos = V3(At(data, "screenPosition"), pos + Vec3(0.f, 0.95f, 0.3f));
    bh::GameObject& camera = s.CreateObject("ShopCounterCamera", &things.transform());
    camera.transform().position(V3(At(data, "cameraPosition"), pos + Vec3(0.f, 1.f, 1.5f)));
    camera.transform().LookAt(screenPos);
    camera.AddComponent<bh::Camera>();
    camera.SetActive(false);
    store.CounterCamera = &camera;

    // The screen faces the side the player serves from.
    bh::Canvas& screen = bh::MakeCanvas("ShopCounterScreen", 3);
    screen.renderMode = bh::Canvas::RenderMode::WorldSpace;
    screen.worldCamera = camera.GetComponent<bh::Camera>();
    screen.referenceResolution = kScreenSize;
    // Shown flat over a short window it keeps its whole height, so the offers at its foot stay on screen.
    screen.matchWidthOrHeight = 1.f;
    screen.transform().SetParent(&things.transform(), false);
    screen.transform().position(screenPos);
    const Vec3 toCamera = camera.transform().position() - screenPos;
    screen.transform().eulerAngles({0.f, glm::degrees(std::atan2(-toCamera.x, -toCamera.z)), 0.f});
    screen.transform().localScale(Vec3(0.001f));
    bh::GameObject& sc = screen.gameObject();

    bh::GameObject& bubble =
        bh::MakeImage(sc, "PopUpMessage", "ui/bubble", {0.f, -30.f}, {900.f, 180.f}).gameObject();
    store.popupIcon = &bh::MakeImage(bubble, "popupIcon", "", {-340.f, 0.f}, {150.f, 150.f});
    store.popUpText = &bh::MakeText(bubble, "popUpText", "", {90.f, 0.f}, {620.f, 160.f}, 76);
    bubble.SetActive(false);
    store.PopUpMessage = &bubble;

    int index = 0;
    for (const auto& p : At(data, "products")) {
        const int row = index / kProductColumns;
        const int column = index % kProductColumns;
        // Low in the middle of the view, clear of the HUD's buttons and its level bar at every UI scale.
        const Vec2 at{-480.f + 480.f * static_cast<float>(column), -210.f - 190.f * static_cast<float>(row)};
        const std::string label = Str(p, "label");
        bh::Button& b = bh::MakeButton(sc, "Product" + std::to_string(index), "", at, kProductButton);
        auto& option = b.gameObject().AddComponent<productOption>();
        option.ItemType = ItemNamed(Str(p, "item"));
        option.button = &b;
        bh::MakeText(b.gameObject(), "NameText", label, {0.f, 42.f}, {420.f, 76.f}, 50).SetTerm(label);
        option.QuantityText =
            &bh::MakeText(b.gameObject(), "QuantityText", "0", {-120.f, -45.f}, {160.f, 66.f}, 46);
        option.SellingPriceText =
            &bh::MakeText(b.gameObject(), "SellingPriceText", "00.00$", {90.f, -45.f}, {240.f, 66.f}, 46);
        store.ProductsOption.push_back(&option);
        ++index;
    }

    // On top: the waiting screen over the buttons while nobody queues, and the touch shield.
    bh::GameObject& waiting = bh::MakePanel(sc, "WaitingScreen", kWaitingShade).gameObject();
    // The counter stays in view under it, dimmed; its words lie on a band of their own.
    bh::MakeImage(waiting, "WaitingBand", "", {0.f, -60.f}, {1500.f, 180.f}, kWaitingBand).raycastTarget =
        false;
    bh::MakeText(waiting, "WaitingLabel", "NO CUSTOMER AT THE STORE", {0.f, -60.f}, {1400.f, 140.f}, 80)
        .SetTerm("NO CUSTOMER AT THE STORE");
    store.WaitingScreen = &waiting;
    store.TouchProtection = &bh::MakePanel(sc, "TouchProtection", bh::Color::Clear()).gameObject();
    return store;
}

void WireStoreCounter(bh::Scene& s, GymShopManager& store) {
    store.Racks = s.FindObjectsOfType<RackItem>(true);
    // The further racks the product licences show are the catalogue's racks 2 and 3, bought with the
    // layout: the licence is what opens them.
    for (RackItem* rack : store.Racks) {
        if (rack && rack->rackId == kLvl2Rack) store.Rack2 = &rack->gameObject();
        if (rack && rack->rackId == kLvl3Rack) store.Rack3 = &rack->gameObject();
    }
    if (!store.Rack2 || !store.Rack3)
        bh::Log::Error("the venue has no rack {} or {} for the product licences", kLvl2Rack, kLvl3Rack);
    store.ProductOrderingScreen = TabletScreenFor("productOrdering");
}

}  // namespace brass::content
