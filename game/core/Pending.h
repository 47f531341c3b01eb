#pragma once
// Calls into subsystems the game does not have yet. Each answers with the neutral value a venue without that
// subsystem has (no licence bought, no staff hired, no sound, empty counter queues); the caller replaces the
// call with a direct one when the subsystem arrives. Keeping them in one place shows what is still missing.
#include <string_view>

#include "game/core/Enums.h"

namespace brass::pending {

/// Sound effects: the venue is silent until it has a sound manager.
inline void PlaySound(std::string_view /*effect*/) {}
template <class Clip>
inline void PlayClip(const Clip& /*clip*/) {}
/// Whole days since the install date; counted once play-time tracking exists.
inline int RetentionDay() { return 0; }
/// The tutorial: absent, so it never runs and no step waits for an action.
inline bool TutorialExists() { return false; }
inline int TutorialStep() { return -1; }
inline void TutorialContinue() {}
/// The tutorial's counter lock: nothing locks the counter without a tutorial.
inline bool TutorialBlocksCounter() { return false; }
/// Carrying: nothing can be picked up, placed or thrown away until carrying exists.
template <class O>
inline void PickUpPackage(O& /*package*/) {}
template <class O>
inline bool RackPurchased(const O& /*rack*/) {
    return false;
}
template <class O>
inline void PlaceItemInRack(O& /*rack*/) {}
template <class O>
inline void PickGarbage(O& /*garbage*/) {}
inline void DisposeGarbage() {}
/// Device services: the desktop app keeps the screen on and sets the frame rate itself; the network is taken
/// as reachable.
inline void KeepScreenOn() {}
inline void MatchFrameRateToDisplay() {}
inline bool NetworkReachable() { return true; }
/// Player settings and venue customisation: the defaults stand until the settings screens exist.
inline void ApplyStoredSettings() {}
inline void ShowVenueCustomisation() {}
/// Carrying: nothing to drop while nothing can be carried.
inline void DropPackage() {}
/// The licence tutorial: not in the venue yet, so no licence step waits for a tap.
inline void StartLicenseTutorial() {}
inline int LicenceTutorialStep() { return -1; }
inline void LicenseTutorial() {}

}  // namespace brass::pending
