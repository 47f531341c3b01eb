#pragma once
// A light source. The desktop renderer reads these each frame; here they are plain data.
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color;
    float intensity = 1.f;
    float shadowStrength = 1.f;  ///< [0, 1]
    enum class Shadows { None, Hard, Soft };
    Shadows shadows = Shadows::Soft;
    float range = 10.f;      ///< [m] point and spot lights
    float spotAngle = 30.f;  ///< [degrees] full cone angle of a spot light
};

}  // namespace bh
