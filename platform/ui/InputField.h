#pragma once
// A one-line text entry. `characterLimit` counts characters (UTF-8 code points), 0 for no limit; longer text
// is cut at the limit. Setting the text notifies the value-changed listeners when it changes; Submit ends the
// edit and tells the end-edit listeners. TypeText and Submit are the player's input and need the field to be
// interactable (see Button::Click); setting text() from code always works. A field focused for editing
// selects its whole text, so the first character typed replaces it (SelectAll).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Listeners.h"

namespace bh {

class InputField : public Component {
public:
    int characterLimit = 0;
    bool interactable = true;

    std::string text() const { return text_; }
    void text(std::string t);
    void SetTextWithoutNotify(std::string t);

    /// The player types `chars` at the end, or in place of the selected text. Returns whether the field
    /// reacted.
    bool TypeText(std::string_view chars);
    /// Selects the whole text (nothing when it is empty); typing replaces it. Setting the text ends it.
    void SelectAll() { selected_ = !text_.empty(); }
    void Deselect() { selected_ = false; }
    bool selected() const { return selected_; }
    /// Ends the edit: the end-edit listeners get the text. Nothing when the field cannot react.
    void Submit();
    bool IsInteractable() const;

    ListenerId AddValueChangedListener(std::function<void(const std::string&)> listener) {
        return onValueChanged_.Add(std::move(listener));
    }
    ListenerId AddEndEditListener(std::function<void(const std::string&)> listener) {
        return onEndEdit_.Add(std::move(listener));
    }
    void RemoveValueChangedListener(ListenerId id) { onValueChanged_.Remove(id); }
    void RemoveEndEditListener(ListenerId id) { onEndEdit_.Remove(id); }
    void RemoveAllListeners() {
        onValueChanged_.Clear();
        onEndEdit_.Clear();
    }

    /// `s` cut to at most `limit` code points (0: no limit), never inside a character.
    static std::string Truncate(std::string s, int limit);

private:
    ListenerList<const std::string&> onValueChanged_;
    ListenerList<const std::string&> onEndEdit_;
    std::string text_;
    bool selected_ = false;
};

}  // namespace bh
