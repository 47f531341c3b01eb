#pragma once
// A panel that asks for an answer stands alone: a scrim under it dims the hall around it, and the HUD's
// buttons (an overlay canvas, drawn over every other canvas) are put away while it is shown, so none of them
// lies over the panel or its close button at a large UI scale.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass::content {

class ModalScrim : public bh::Component {
public:
    bh::GameObject* scrim = nullptr;  // a sibling of the panel, just before it
    bh::GameObject* hud = nullptr;    // the HUD's button canvas, hidden while any modal panel is shown

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline int shown_ = 0;             // modal panels shown now
    static inline bool hudWasShown_ = false;  // the HUD's state when the first of them opened
};

/// Puts a scrim under `panel` (a box on a canvas) that follows its shown state, and puts `hud` away while
/// it is shown.
void MakeModal(bh::GameObject& panel, bh::GameObject* hud);

}  // namespace brass::content
