#pragma once
// Scene-wide look: fog, ambient light and the sky. Process-wide, like the time scale; Reset restores the
// defaults.
#include <memory>

#include "platform/render/Color.h"
#include "platform/render/LightingPreset.h"

namespace bh {

class Light;
class Material;

class RenderSettings {
public:
    static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.f};
    static constexpr Color kDefaultAmbientLight{0.2f, 0.2f, 0.2f, 1.f};
    static constexpr float kDefaultFogDensity = 0.01f;

    static inline Color fogColor = kDefaultFogColor;
    static inline bool fog = false;
    static inline float fogDensity = kDefaultFogDensity;  ///< exponential fog density per metre
    static inline Color ambientLight = kDefaultAmbientLight;
    static inline std::shared_ptr<Material> skybox;
    /// True once a renderer draws the scenes (the desktop, the page); headless nobody looks, and what only a
    /// picture shows (the sky, the sun's light) need not follow the day. Not reset: it is the program's.
    static inline bool drawn = false;

    static void Reset();
    /// Sets the ambient light and fog colour from `preset` at `t` in [0, 1], and the colour of `sun` when
    /// given.
    static void ApplyPreset(const LightingPreset& preset, float t, Light* sun = nullptr);
};

}  // namespace bh
