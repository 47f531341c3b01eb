#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace bh {

bool Button::IsInteractable() const { return CanInteract(*this, interactable); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();  // may destroy this button: nothing of it is touched afterwards
    return true;
}

}  // namespace bh
