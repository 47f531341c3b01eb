#pragma once
// The gameplay scene's sound desk and what the player reaches it through: the effects, music and ambience
// sources with the game's clips, the single game-sound player, the sound panel (the radio) opened from the
// HUD, the volume sliders of the settings screen, and the stars of the rate-us panel.
#include "platform/scene/Scene.h"

namespace brass {
class GymManager;
class UIManager;
}  // namespace brass

namespace brass::content {

/// Object names the tests and the scripted player look for.
inline constexpr const char* kEffectsSourceName = "SfxEffects";
inline constexpr const char* kMusicSourceName = "SfxMusic";
inline constexpr const char* kAmbienceSourceName = "SfxAmbience";
inline constexpr const char* kSoundButtonName = "SoundButton";
// The volume sliders, rows of the settings screen (content/hud/Settings.cpp) that the sound desk binds.
inline constexpr const char* kMusicSliderName = "MusicSlider";
inline constexpr const char* kSoundSliderName = "SoundSlider";
inline constexpr const char* kRateStarName = "RateStar";  // followed by the 0-based star

/// Builds the sound desk (SfxManager, Radio, GamesAudio) and the sound panel on the HUD.
void BuildSoundDesk(bh::Scene& scene, UIManager& ui, const GymManager& venue);
/// Puts the stars on the HUD's rate-us panel and the RateUsScript behind them.
void BuildRateUs(bh::Scene& scene, UIManager& ui);

}  // namespace brass::content
