#pragma once
// The counter view's zoom: offered each time the view opens; zooming switches to the counter's close-up
// camera.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass::content {

/// Sits on the leave-counter button, which is shown exactly while a counter view is open.
class ZoomControls : public bh::Component {
public:
    bh::GameObject* ZoomButton = nullptr;
    bh::GameObject* UnZoomButton = nullptr;
    bh::GameObject* ZoomedCamera = nullptr;

    void Start() override;
    void OnEnable() override;
    void Zoom(bool in);
};

}  // namespace brass::content
