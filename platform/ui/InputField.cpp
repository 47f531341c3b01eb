#include "platform/ui/InputField.h"

#include "platform/ui/CanvasGroup.h"

namespace bh {

std::string InputField::Truncate(std::string s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A code point starts at every byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) continue;
        if (count == limit) {
            s.resize(i);
            break;
        }
        ++count;
    }
    return s;
}

void InputField::text(std::string t) {
    selected_ = false;
    t = Truncate(std::move(t), characterLimit);
    if (t == text_) return;
    text_ = std::move(t);
    const std::string now = text_;  // the listeners get a value that survives the field
    onValueChanged_.Invoke(now);
}

void InputField::SetTextWithoutNotify(std::string t) {
    selected_ = false;
    text_ = Truncate(std::move(t), characterLimit);
}

bool InputField::IsInteractable() const { return CanInteract(*this, interactable); }

bool InputField::TypeText(std::string_view chars) {
    if (!IsInteractable()) return false;
    text(selected_ ? std::string(chars) : text_ + std::string(chars));
    return true;
}

void InputField::Submit() {
    if (!IsInteractable()) return;
    const std::string now = text_;
    onEndEdit_.Invoke(now);
}

}  // namespace bh
