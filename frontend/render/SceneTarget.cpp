/*
 * Renders a scene into a framebuffer of its own, with colour and depth renderbuffers, then scales
 * the colour over the default framebuffer. CappedSize works out dimensions under a pixel budget,
 * Begin builds or reuses the buffers and binds them, and Present copies from them at the size
 * Begin recorded, so a successful Begin has to come first. Begin leaves the viewport to its
 * caller, while Present sets it to the screen.
 */
#include "frontend/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/Gl.h"

namespace brass::desktop {

bh::Vec2 CappedSize(int width, int height, long maxPixels) {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (maxPixels <= 0 || width <= 0 || height <= 0 || pixels <= static_cast<double>(maxPixels))
        return {static_cast<float>(width), static_cast<float>(height)};
    // Each side shrinks by the root of the area ratio: 2000x1000 under 500000 pixels gives
    // sqrt(0.25) = 0.5, so 1000x500. Rounding to nearest could carry the product over the cap.
    const double shrink = std::sqrt(static_cast<double>(maxPixels) / pixels);
    const int w = std::max(1, static_cast<int>(std::floor(width * shrink)));
    const int h = std::max(1, static_cast<int>(std::floor(height * shrink)));
    return {static_cast<float>(w), static_cast<float>(h)};
}

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let a second Release do nothing and make the next Begin build afresh.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::Begin(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!fbo_ || width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Unbound before the result is looked at, so the failure path also leaves the screen
        // bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void SceneTarget::Present(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed for colour only; adding the depth bit here would make the blit
    // an error.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace brass::desktop
