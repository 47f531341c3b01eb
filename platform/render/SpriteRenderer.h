#pragma once
// A flat picture in the world, by sprite id, tinted by `color`.
#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  ///< higher draws on top among sprites
};

}  // namespace bh
