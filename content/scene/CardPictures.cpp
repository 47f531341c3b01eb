/*
 * Keeps one sprite-to-picture map per scene on a named holder object, which the first write
 * creates and lookups only read.
 */
#include "content/scene/CardPictures.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass::content {

namespace {
constexpr std::string_view kObjectName = "CardPictures";
}

void ShowOnCards(bh::Scene& scene, const std::string& sprite, KitPicture picture) {
    bh::GameObject* holder = scene.FindAny(kObjectName);
    if (!holder) holder = &scene.CreateObject(std::string(kObjectName));
    auto* pictures = holder->GetComponent<CardPictures>();
    if (!pictures) pictures = &holder->AddComponent<CardPictures>();
    // Naming a sprite again replaces its picture, so the last call wins.
    pictures->bySprite[sprite] = std::move(picture);
}

// The pointer leads into the holder's map: a later ShowOnCards for that sprite changes what it
// shows, and it dies with the component.
const KitPicture* CardPictureFor(const bh::Scene& scene, std::string_view sprite) {
    const bh::GameObject* holder = scene.FindAny(kObjectName);
    const auto* pictures = holder ? holder->GetComponent<CardPictures>() : nullptr;
    if (!pictures) return nullptr;
    const auto it = pictures->bySprite.find(sprite);
    return it == pictures->bySprite.end() ? nullptr : &it->second;
}

}  // namespace brass::content
