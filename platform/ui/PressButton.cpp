/*
 * One flag pairs each down call with a later up call, whichever path ends the press.
 */
#include "platform/ui/PressButton.h"

#include "platform/ui/CanvasGroup.h"

namespace bh {

bool PressButton::IsInteractable() const { return CanInteract(*this, interactable); }

void PressButton::Press() {
    if (pressed_ || !IsInteractable()) return;
    pressed_ = true;
    onDown_.Invoke();
}

void PressButton::Release() {
    if (!pressed_) return;
    // Cleared first, so a listener calling Release again does nothing.
    pressed_ = false;
    onUp_.Invoke();
}

void PressButton::Update() {
    if (pressed_ && !IsInteractable()) Release();
}

}  // namespace bh
