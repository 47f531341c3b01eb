#pragma once
// What a tool's trigger volume holds now: the colliders of its kind of target that have entered and not left,
// in the order they entered. A tool keeps one of them as its target; when that one leaves or is done, the
// next target comes from here, so a target still in reach is never lost to another one passing by.
#include <algorithm>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace brass {

class ToolReach {
public:
    /// `c` has entered the volume (again: it moves to the end).
    void Enter(bh::Collider& c) {
        Leave(c);
        in_.emplace_back(c);
    }
    /// `c` has left the volume.
    void Leave(const bh::Collider& c) {
        in_.erase(std::remove_if(in_.begin(), in_.end(),
                                 [&c](const bh::Ref<bh::Collider>& r) { return !r || r.get() == &c; }),
                  in_.end());
    }
    /// The volume is out of play (its overlaps are forgotten and reported again when it is back).
    void Clear() { in_.clear(); }
    /// The latest to enter that is still in the venue, switched on and passes `wanted`; null when none.
    /// A collider switched off or destroyed reports no leaving, so such entries are dropped here.
    template <class Wanted>
    bh::Collider* Latest(Wanted wanted) {
        in_.erase(
            std::remove_if(in_.begin(), in_.end(), [](const bh::Ref<bh::Collider>& r) { return !InPlay(r); }),
            in_.end());
        for (auto it = in_.rbegin(); it != in_.rend(); ++it)
            if (wanted(**it)) return it->get();
        return nullptr;
    }

private:
    static bool InPlay(const bh::Ref<bh::Collider>& r) {
        return r && !r->destroying() && r->enabled() && !r->gameObject().destroying() &&
               r->gameObject().activeInHierarchy();
    }
    std::vector<bh::Ref<bh::Collider>> in_;
};

}  // namespace brass
