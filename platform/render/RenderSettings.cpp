/*
 * Writes the shared scene look, either back to defaults or from a preset's gradients.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace bh {

void RenderSettings::Reset() {
    fogColor = kDefaultFogColor;
    fog = false;
    fogDensity = kDefaultFogDensity;
    ambientLight = kDefaultAmbientLight;
    skybox.reset();
}

// Leaves the fog switch and density alone, so fog colour changes even while fog is off.
void RenderSettings::ApplyPreset(const LightingPreset& preset, float t, Light* sun) {
    ambientLight = preset.AmbientColor.Evaluate(t);
    fogColor = preset.FogColor.Evaluate(t);
    if (sun) sun->color = preset.DirectionalColor.Evaluate(t);
}

}  // namespace bh
