#include "game/business/TabletHandler.h"

#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/productShopManager.h"
#include "game/core/Show.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/ToolHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/GymManager.h"
#include "platform/ui/RectTransform.h"

namespace brass {
namespace {
constexpr std::size_t kSelectedMarkerChild = 2;  // a tab's third child marks it as the selected one

bh::GameObject* SelectedMarker(bh::Button* tab) {
    if (!tab) return nullptr;
    const auto& children = tab->transform().children();
    return children.size() > kSelectedMarkerChild ? &children[kSelectedMarkerChild]->gameObject() : nullptr;
}
}  // namespace

void TabletHandler::Awake() { Instance = this; }

void TabletHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

float TabletHandler::TabletY() const {
    if (!Tablet) return closedY;
    if (const auto* rect = Tablet->GetComponent<bh::RectTransform>()) return rect->anchoredPosition.y;
    return Tablet->transform().localPosition().y;
}

void TabletHandler::SetTabletY(float y) {
    if (!Tablet) return;
    if (auto* rect = Tablet->GetComponent<bh::RectTransform>()) {
        rect->anchoredPosition.y = y;
        return;
    }
    bh::Vec3 p = Tablet->transform().localPosition();
    p.y = y;
    Tablet->transform().localPosition(p);
}

bh::Tween TabletHandler::Slide(float to, float seconds) {
    slide_.Kill();
    if (!Tablet) return {};
    bh::Ref<TabletHandler> self(this);
    slide_ = bh::Tweens::To([self] { return self ? self->TabletY() : 0.f; },
                            [self](float y) {
                                if (self) self->SetTabletY(y);
                            },
                            to, seconds, Tablet);
    return slide_;
}

void TabletHandler::ShowHud(bool shown) {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    Show(ui->PlayerCanvas, shown);
    Show(ui->TabletButton, shown);
    Show(ui->pauseButton, shown);
    Show(ui->HygieneMeter, shown);
}

void TabletHandler::OpenTablet() {
    // Bare hands: whatever the player was sweeping, spraying or repairing stops.
    if (ToolHandler::Instance) ToolHandler::Instance->SelectTool(ToolsType::Hands);
    Show(bg, true);
    Show(Tablet, true);
    // The slide in starts from below the screen at once, whatever was under way.
    slide_.Kill();
    SetTabletY(closedY);
    Slide(openY, openSeconds);
    state_ = State::Open;
    hudHeld_ = false;
    ShowHud(false);
    ShowScreen(0);
    for (bh::GameObject* o : ObjectsToDisable) Show(o, false);
}

void TabletHandler::CloseTablet() {
    if (state_ != State::Open) return;
    state_ = State::Closing;
    bh::Ref<TabletHandler> self(this);
    Slide(closedY, closeSeconds).OnComplete([self] {
        if (self) self->FinishClosing();
    });
}

void TabletHandler::FinishClosing() {
    state_ = State::Closed;
    Show(Tablet, false);
    // A cinematic, or a view that takes the place of play (the rename and customisation views), keeps the
    // HUD hidden to its end, which brings it back.
    const UIManager* ui = UIManager::instance;
    const bool viewUp = ui && (Shown(ui->ChangePanel) || Shown(ui->CustomizationPanel));
    hudHeld_ = (GymManager::instance && GymManager::instance->InCinematic()) || viewUp;
    if (!hudHeld_) ShowHud(true);
    Show(bg, false);
    closeScreens();
    for (bh::GameObject* o : ObjectsToDisable) Show(o, true);
}

void TabletHandler::ShowScreen(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= Screens.size()) return;
    for (bh::Button* tab : HeaderButtons) Show(SelectedMarker(tab), false);
    closeScreens();
    Show(Screens[static_cast<std::size_t>(i)], true);
    // During the tutorial the tabs keep the state the tutorial gave them.
    if (!GymManager::instance || !GymManager::instance->IsTutorial)
        for (bh::Button* tab : HeaderButtons)
            if (tab) tab->interactable = true;
    if (static_cast<std::size_t>(i) < HeaderButtons.size())
        if (bh::Button* tab = HeaderButtons[static_cast<std::size_t>(i)]) {
            tab->interactable = false;
            Show(SelectedMarker(tab), true);
        }
}

void TabletHandler::closeScreens() {
    for (bh::GameObject* screen : Screens) Show(screen, false);
}

void TabletHandler::SetupAllTabItems() {
    // In order: the licence list, the station locks, the orderable products and the hiring list; of these
    // the venue has the licences, the station store, the product screen and the hiring list so far.
    if (LicenseManager::instance) LicenseManager::instance->SetupItems();
    if (ShopManager::instance) ShopManager::instance->checkLicense();
    if (productShopManager::instance) productShopManager::instance->SetupItems();
    if (WorkersManager::instance) WorkersManager::instance->checkStatus();
}

void TabletHandler::CinematicOver() { ReleaseHud(); }

void TabletHandler::ReleaseHud() {
    if (!hudHeld_ || (GymManager::instance && GymManager::instance->InCinematic())) return;
    hudHeld_ = false;
    if (state_ == State::Closed) ShowHud(true);
}

}  // namespace brass
