#pragma once
// The scenes of the game and the objects that live for the whole run.
#include "platform/scene/Engine.h"

namespace brass {
class BBInitializer;
}

namespace brass::content {

inline constexpr const char* kBrasshallScene = "Brasshall";

/// Puts every scene of the game in the scene list.
void RegisterScenes(bh::SceneManager& scenes);
/// Builds the gameplay scene: the hall, its lights and clock, the venue manager and the HUD.
void BuildBrasshall(bh::Scene& scene);
/// The tunable settings, kept across scene changes; made once at start-up, before the first scene.
BBInitializer& CreateSettings(bh::Engine& engine);

}  // namespace brass::content
