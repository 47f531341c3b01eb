#pragma once
// Tells whoever waits on an object that it was hidden: its own SetActive(false), whoever made the call. A
// parent hidden, the component switched off or the scene unloaded leave the object itself shown, and say
// nothing.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace bh {

class HiddenSignal : public Component {
public:
    std::function<void()> onHidden;

    void OnDisable() override {
        if (onHidden && !gameObject().activeSelf() && !gameObject().destroying()) onHidden();
    }
};

}  // namespace bh
