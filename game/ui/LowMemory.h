#pragma once
// Switches the diagnostic log off for the rest of the run, and keeps itself across scene changes (one
// instance; a second copy removes itself).
#include "platform/scene/Component.h"

namespace brass {

class LowMemory : public bh::Component {
public:
    static inline LowMemory* instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace brass
