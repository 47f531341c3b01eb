#pragma once
// Calls into subsystems the game does not have yet. Each answers with the neutral value a venue without that
// subsystem has (no licence bought, no staff hired, empty counter queues); the caller replaces the
// call with a direct one when the subsystem arrives. Keeping them in one place shows what is still missing.
#include <string_view>

#include "game/core/Enums.h"

namespace brass::pending {

/// The tutorial: absent, so it never runs and no step waits for an action.
inline bool TutorialExists() { return false; }
inline int TutorialStep() { return -1; }
inline void TutorialContinue() {}
/// The tutorial's counter lock: nothing locks the counter without a tutorial.
inline bool TutorialBlocksCounter() { return false; }
/// Player settings and venue customisation: the defaults stand until the settings screens exist.
inline void ApplyStoredSettings() {}
inline void ShowVenueCustomisation() {}
/// The licence tutorial: not in the venue yet, so no licence step waits for a tap.
inline void StartLicenseTutorial() {}
inline int LicenceTutorialStep() { return -1; }
inline void LicenseTutorial() {}

}  // namespace brass::pending
