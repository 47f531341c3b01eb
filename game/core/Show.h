#pragma once
#include "platform/scene/GameObject.h"

namespace brass {

/// Shows or hides a venue or interface object that the content may have left out.
inline void Show(bh::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The object is there and shown, with every parent.
inline bool Shown(const bh::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace brass
