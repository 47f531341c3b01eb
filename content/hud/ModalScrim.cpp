#include "content/hud/ModalScrim.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {

namespace {
// Dark enough to push the HUD back, light enough that the hall still shows around the panel.
constexpr bh::Color kScrim{0.02f, 0.03f, 0.06f, 0.45f};
}  // namespace

void ModalScrim::OnEnable() {
    if (scrim) scrim->SetActive(true);
    if (hud && shown_++ == 0) {
        hudWasShown_ = hud->activeSelf();
        hud->SetActive(false);
    }
}

void ModalScrim::OnDisable() {
    if (scrim) scrim->SetActive(false);
    // The HUD comes back as it was when the first panel opened (a cinematic may have hidden it).
    if (hud && shown_ > 0 && --shown_ == 0 && hudWasShown_) hud->SetActive(true);
}

void MakeModal(bh::GameObject& panel, bh::GameObject* hud) {
    bh::Transform* canvas = panel.transform().parent();
    if (!canvas) return;
    bh::Image& shade = bh::MakePanel(canvas->gameObject(), panel.name + "Scrim", kScrim);
    // It only dims: a screen under it that waits for its own answer (a level-up) can still be answered
    // beside the panel, as before the panel came.
    shade.raycastTarget = false;
    bh::GameObject& scrim = shade.gameObject();
    scrim.transform().SetSiblingIndex(panel.transform().GetSiblingIndex());
    scrim.SetActive(panel.activeSelf());
    auto& modal = panel.AddComponent<ModalScrim>();
    modal.scrim = &scrim;
    modal.hud = hud;
}

}  // namespace brass::content
