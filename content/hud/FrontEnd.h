#pragma once
// The scenes around play: the splash screen (first in the scene list) and the main menu "MainMenu".
#include "platform/scene/Scene.h"

namespace brass::content {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
/// Names of the menu's buttons, which the scripted player taps.
inline constexpr const char* kPlayButtonName = "PlayBtn";
inline constexpr const char* kExitButtonName = "ExitBtn";

/// The splash screen: a title, the loading bar and the privacy link; also the log silencer when on.
void BuildSplash(bh::Scene& scene);
/// The main menu: the stored cash, play and quit, the loading overlay, and the daily reminder.
void BuildMainMenu(bh::Scene& scene);
/// Whether the splash screen switches the diagnostic log off for the run (players' runs; never the tests').
void SilenceLogFromSplash(bool on);

}  // namespace brass::content
