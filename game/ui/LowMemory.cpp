/*
 * Settles in Awake which copy survives; that copy alone goes on in Start to outlive scene loads
 * and turn logging off.
 */
#include "game/ui/LowMemory.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace brass {

void LowMemory::Awake() {
    if (instance && instance != this) {
        bh::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LowMemory::Start() {
    // A copy rejected in Awake must not persist itself.
    if (instance != this) return;
    bh::DontDestroyOnLoad(gameObject());
    bh::Log::SetEnabled(false);
}

void LowMemory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace brass
