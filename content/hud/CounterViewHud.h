#pragma once
// A counter's view is a screen of its own: while the membership counter's or the store's view is open, the
// HUD's buttons and meters that have nothing to do with serving (the holiday button, tasks, cups, the run
// offer, the mood face and bar, the double-experience badge) fade out and let taps through, so the
// customer's speech bubble and the counter's buttons have the view to themselves. They come back as the view
// closes. By each one's CanvasGroup, so whoever shows or hides them otherwise is not overruled.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace brass::content {

class CounterViewHud : public bh::Component {
public:
    /// Gives each of `objects` a CanvasGroup to fade it by.
    void PutAwayAtCounters(const std::vector<bh::GameObject*>& objects);

    void LateUpdate() override;

private:
    std::vector<bh::CanvasGroup*> groups_;
    bool away_ = false;
};

}  // namespace brass::content
