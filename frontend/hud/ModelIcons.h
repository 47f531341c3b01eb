#pragma once
// A card's picture of a station is the station itself: its model from the kit, seen from the front and a
// little above and to the side, flat-shaded in its own colours and its paint. The picture is worked out once
// per sprite id and kept as flat triangles in the unit square; a frame only scales them into the card's box.
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Color.h"

struct ImDrawList;

namespace bh {
class Scene;
}
namespace brass::content {
struct KitModel;
}

namespace brass::desktop {

struct ModelIconTriangle {
    bh::Vec2 a, b, c;  ///< in the unit square, y down
    bh::Color colour;
};

/// The triangles facing the viewer, farthest first, fitted into the unit square keeping the model's
/// proportions.
struct ModelIcon {
    std::vector<ModelIconTriangle> triangles;
};

/// Works out the picture of `model` built for a box of `size` metres and painted `paint`, first turned by
/// `turn` (radians about X, then Y, then Z).
ModelIcon BuildModelIcon(const brass::content::KitModel& model, bh::Vec3 size, bh::Color paint,
                         bh::Vec3 turn = bh::Vec3(0.f));

/// The picture for an image's sprite id when the id names an object of `scene` (a station's root is named
/// as its card's sprite) with a child "Model" drawn as a model of the kit, or a picture the scene's cards
/// name for it (content/scene/CardPictures.h: products, licences, workers); null otherwise. Kept per id.
const ModelIcon* ModelIconFor(const bh::Scene& scene, std::string_view sprite);

/// Draws `icon` into the window box [min, max], its colours multiplied by `tint`.
void DrawModelIcon(ImDrawList& list, const ModelIcon& icon, bh::Vec2 min, bh::Vec2 max, bh::Color tint,
                   float alpha);

}  // namespace brass::desktop
