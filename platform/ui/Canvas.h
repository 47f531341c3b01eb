#pragma once
// The root of a UI tree. Layout happens in canvas pixels: a canvas of `referenceResolution` scaled to the
// screen. The scale factor blends the width and height ratios in log space, so at a match of 0.5 a screen
// twice as wide and half as tall keeps a factor of 1:
//     factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), matchWidthOrHeight)
// Canvases draw in increasing sortingOrder, overlay canvases after the world.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class Camera;

class Canvas : public Component {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
        WorldSpace
    } renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  ///< 0 follows the width, 1 the height

    /// Screen pixels per canvas pixel; 1 for a degenerate screen or reference.
    float ScaleFactor(Vec2 screenSize) const;
    /// The canvas size in canvas pixels for a screen, for RectTransform::WorldRect.
    Vec2 CanvasSize(Vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }
};

}  // namespace bh
