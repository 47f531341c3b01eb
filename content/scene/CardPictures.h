#pragma once
// What a tablet card's picture shows when it is a thing of the kit: a product from its own model, a licence
// by what it opens, a worker by the tool of the trade. The builders that make a card name its picture here
// by the card's sprite id; the HUD draws the model in the card's box as it draws a station's (a station's
// card names the station itself and needs no entry).
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Math.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace bh {
class Scene;
}

namespace brass::content {

struct KitPicture {
    KitPicture() = default;
    KitPicture(std::string kitModel, bh::Vec3 box, bh::Color colour, bh::Vec3 turned = bh::Vec3(0.f))
        : model(std::move(kitModel)), size(box), paint(colour), turn(turned) {}

    std::string model;   ///< a name of the kit ("product/bottle", "tool/broom", ...)
    bh::Vec3 size{1.f};  ///< [m] the box it is built for
    bh::Color paint = bh::Color::White();
    bh::Vec3 turn{0.f};  ///< [rad] about X, then Y, then Z: stands a thing that lies flat up to the viewer
    /// Or, in place of a model: the sprite of another card (a station's), drawn as that one is.
    std::string sameAs;
};

/// The pictures of one scene's cards, by sprite id, on an object named "CardPictures".
class CardPictures : public bh::Component {
public:
    std::map<std::string, KitPicture, std::less<>> bySprite;
};

/// Names the picture of the cards whose sprite is `sprite`.
void ShowOnCards(bh::Scene& scene, const std::string& sprite, KitPicture picture);

/// The picture named for `sprite` in `scene`, or null.
const KitPicture* CardPictureFor(const bh::Scene& scene, std::string_view sprite);

}  // namespace brass::content
