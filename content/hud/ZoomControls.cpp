/*
 * Shows or hides the counter's close-up camera: Start hooks both buttons to Zoom, OnEnable offers
 * zooming in afresh, and Zoom switches the camera and the two buttons together so they stay
 * opposite.
 */
#include "content/hud/ZoomControls.h"

#include "game/core/Show.h"
#include "platform/ui/Button.h"

namespace brass::content {

void ZoomControls::Start() {
    if (ZoomButton)
        if (auto* b = ZoomButton->GetComponent<bh::Button>()) b->AddListener([this] { Zoom(true); });
    if (UnZoomButton)
        if (auto* b = UnZoomButton->GetComponent<bh::Button>()) b->AddListener([this] { Zoom(false); });
}

void ZoomControls::OnEnable() {
    Show(ZoomButton, true);
    Show(UnZoomButton, false);
}

void ZoomControls::Zoom(bool in) {
    Show(ZoomedCamera, in);
    Show(ZoomButton, !in);
    Show(UnZoomButton, in);
}

}  // namespace brass::content
