#include "content/scene/Counter.h"

#include "content/scene/Builders.h"
#include "game/counters/CashCounterManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
constexpr Vec2 kMembershipButton{420.f, 160.f};
const bh::Color kLockColour{0.1f, 0.1f, 0.1f, 0.85f};

bh::GameObject& Camera(bh::Scene& s, const char* name, bh::Transform& parent, Vec3 worldPos, Vec3 lookAt) {
    bh::GameObject& o = s.CreateObject(name, &parent);
    o.transform().position(worldPos);
    o.transform().LookAt(lookAt);
    o.AddComponent<bh::Camera>();
    o.SetActive(false);
    return o;
}
}  // namespace

CashCounterManager& BuildMembershipCounter(bh::Scene& s, const json& counter) {
    const Vec3 pos = V3(At(counter, "position"), {5.f, 0.55f, -3.2f});
    const Vec3 size = V3(At(counter, "size"), {3.f, 1.1f, 0.8f});
    bh::GameObject& desk =
        Solid(s, "CashCounter", nullptr, pos, size, Paint("Counter", bh::Color{0.45f, 0.3f, 0.18f, 1.f}));
    desk.tag = "CashCounter";
    desk.GetComponent<bh::MeshRenderer>()->model = "prop/counter";
    desk.GetComponent<bh::MeshRenderer>()->material()->SetTexture("_MainTex", "surface/wood");
    desk.layer = InteractableLayer();
    desk.AddComponent<bh::BoxCollider>();
    desk.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Obstacle;
    auto& manager = desk.AddComponent<CashCounterManager>();

    // The cameras hang off the desk but keep their own scale.
    bh::GameObject& rig = s.CreateObject("CounterRig");
    const Vec3 screenPos = V3(At(counter, "screenPosition"), pos + Vec3(0.f, 0.95f, -0.1f));
    manager.CounterCamera =
        &Camera(s, "CounterCamera", rig.transform(),
                V3(At(counter, "cameraPosition"), pos + Vec3(0.f, 1.f, -1.4f)), screenPos);
    manager.ZoomedCamera =
        &Camera(s, "ZoomedCamera", rig.transform(),
                V3(At(counter, "zoomedPosition"), pos + Vec3(0.f, 0.9f, -0.7f)), screenPos);

    // The screen the counter view looks at: the bubble, the three memberships, the status line and the
    // offers.
    bh::Canvas& screen = bh::MakeCanvas("CounterScreen", 3);
    screen.renderMode = bh::Canvas::RenderMode::WorldSpace;
    screen.worldCamera = manager.CounterCamera->GetComponent<bh::Camera>();
    screen.referenceResolution = kScreenSize;
    // Shown flat over a short window it keeps its whole height, so the offers at its foot stay on screen.
    screen.matchWidthOrHeight = 1.f;
    screen.transform().SetParent(&rig.transform(), false);
    screen.transform().position(screenPos);
    screen.transform().localScale(Vec3(0.001f));
    bh::GameObject& sc = screen.gameObject();

    bh::GameObject& bubble =
        bh::MakeImage(sc, "PopUpMessage", "ui/bubble", {0.f, 250.f}, {720.f, 220.f}).gameObject();
    // Over the customer, under the clock and between the cash bar and the leave button at every UI scale (the
    // HUD's other buttons are put away while serving: CounterViewHud).
    manager.popUpText = &bh::MakeText(bubble, "popUpText", "", {0.f, 0.f}, {680.f, 180.f}, 84);
    bubble.SetActive(false);
    manager.PopUpMessage = &bubble;

    // Each membership's word, in the player's language, and its price.
    const char* words[] = {"ECONOMY", "ULTIMATE", "PREMIUM"};
    const char* prices[] = {" 50$", " 70$", " 100$"};
    for (int i = 0; i < 3; ++i) {
        // Low enough to keep clear of the HUD's level bar at the largest UI scale.
        const Vec2 at{-480.f + 480.f * static_cast<float>(i), -170.f};
        bh::Button& b = bh::MakeButton(sc, std::string("Membership") + std::to_string(i),
                                       std::string(words[i]) + prices[i], at, kMembershipButton);
        if (auto* label = b.gameObject().GetComponentInChildren<bh::Text>(true))
            label->SetTerm(words[i], prices[i]);
        CashCounterManager* m = &manager;
        b.AddListener([m, i] { m->SelectSubsciption(i); });
        manager.membershipButton[static_cast<std::size_t>(i)] = &b;
        if (i > 0) {
            bh::GameObject& lock = bh::MakePanel(b.gameObject(), "Lock", kLockColour).gameObject();
            // The level the player sees when the button unlocks.
            const int unlock =
                i == 1 ? CashCounterManager::kUltimateLevel : CashCounterManager::kPremiumLevel;
            const std::string level = " " + std::to_string(unlock + 1);
            bh::MakeText(lock, "LockLabel", LevelUpManager::kLevelCapsWord + level, {0.f, 0.f},
                         {400.f, 120.f}, 56)
                .SetTerm(LevelUpManager::kLevelCapsWord, level);
            manager.membershipButtonlock[static_cast<std::size_t>(i - 1)] = &lock;
        }
    }
    manager.NextCustomerTimer =
        &bh::MakeText(sc, "NextCustomerTimer", "waiting for customers", {0.f, -310.f}, {1200.f, 100.f}, 60);
    // The skip offers sit under the status line, in the middle: the HUD's action buttons keep the bottom
    // right corner and a finger's stick the bottom left.
    manager.SkipWaitBtn =
        &bh::MakeButton(sc, "SkipWaitBtn", "NEXT CUSTOMER NOW", {0.f, -440.f}, {600.f, 140.f});
    manager.SkipWaitBtn->AddListener([] {
        if (GymManager::instance) GymManager::instance->SkipCustomerWait();
    });
    manager.SkipTimeBtn =
        &bh::MakeButton(sc, "SkipTimeBtn", "SKIP TO OPENING", {0.f, -440.f}, {600.f, 140.f});
    manager.SkipTimeBtn->AddListener([] {
        if (UIManager::instance) UIManager::instance->skipTimeAD();
    });

    for (bh::Button* offer : {manager.SkipWaitBtn, manager.SkipTimeBtn})
        if (auto* label = offer->gameObject().GetComponentInChildren<bh::Text>(true))
            label->SetTerm(label->text);

    // On top: the waiting screen over the buttons while nobody queues, and the touch shield.
    bh::GameObject& waiting = bh::MakePanel(sc, "WaitingScreen", kWaitingShade).gameObject();
    // The counter stays in view under it, dimmed; its words lie on a band of their own.
    bh::MakeImage(waiting, "WaitingBand", "", {0.f, 60.f}, {1500.f, 180.f}, kWaitingBand).raycastTarget =
        false;
    bh::MakeText(waiting, "WaitingLabel", "NO CUSTOMER AT THE COUNTER", {0.f, 60.f}, {1400.f, 140.f}, 80)
        .SetTerm("NO CUSTOMER AT THE COUNTER");
    manager.WaitingScreen = &waiting;
    // The status line and the offers stay visible above the waiting screen.
    manager.NextCustomerTimer->transform().SetAsLastSibling();
    manager.SkipWaitBtn->transform().SetAsLastSibling();
    manager.SkipTimeBtn->transform().SetAsLastSibling();
    manager.TouchProtection = &bh::MakePanel(sc, "TouchProtection", bh::Color::Clear()).gameObject();
    return manager;
}

}  // namespace brass::content
