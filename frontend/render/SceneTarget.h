#pragma once
// An offscreen colour and depth buffer the hall is drawn into at fewer pixels than the screen has, then
// stretched onto it (smoothed). A software rasteriser's time grows with the pixels it shades: a phone's
// browser drawing the 3D view at a capped size and the HUD at the screen's own stays quick and sharp where
// it matters. Needs a current GL context for its whole life.
#include "platform/base/Math.h"

namespace brass::desktop {

/// The size to draw a view of `width` x `height` pixels at so it holds at most `maxPixels` pixels, the same
/// shape (each side at least 1); the view's own size when it already fits or `maxPixels` is not positive.
bh::Vec2 CappedSize(int width, int height, long maxPixels);

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds the offscreen buffers at `width` x `height` (made or resized as needed) for drawing. False, with
    /// the screen left bound, when the driver refuses the buffers.
    bool Begin(int width, int height);
    /// Stretches what was drawn over the screen's framebuffer of `screenWidth` x `screenHeight` pixels and
    /// leaves the screen bound.
    void Present(int screenWidth, int screenHeight);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace brass::desktop
