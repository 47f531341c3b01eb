#pragma once
// The look of the hall over a day: ambient, sun and fog colours as gradients over the day's progress in [0,
// 1].
#include "platform/render/Gradient.h"

namespace bh {

struct LightingPreset {
    Gradient AmbientColor;
    Gradient DirectionalColor;
    Gradient FogColor;
};

}  // namespace bh
