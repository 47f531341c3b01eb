#pragma once
// A customer of the venue. It arrives through the venue manager's arrival loop and, once the venue's day has
// ended, drops what it is doing and leaves.
#include "platform/scene/Component.h"

namespace brass {

class Customer : public bh::Component {
public:
    static constexpr float kLeaveDestroySeconds =
        10.f;  // [game seconds] from starting to leave to being gone

    bool calledOnce = false;  // the day-end handling has run
    bool leaving = false;

    /// Leaves the venue: forgotten by the venue manager at once, destroyed `wait` seconds later.
    void CustomerDone(float wait);

    void Update() override;

private:
    void DayEndHandling();
};

}  // namespace brass
