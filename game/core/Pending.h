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
/// Staff: nobody is hired yet, so no worker starts or stops.
inline void StartHiredWorkers() {}
inline void StopWorkers() {}
/// The store counter: not in the venue yet, so its queue is empty and nobody joins it.
inline void ClearStoreQueue() {}
inline int StoreQueueSize() { return 0; }
template <class C>
inline void JoinStoreQueue(C& /*customer*/) {}
/// Bills: no bill is generated until the bills ledger exists.
inline void GenerateBill(int /*day*/) {}
/// Whole days since the install date; counted once play-time tracking exists.
inline int RetentionDay() { return 0; }
/// The tutorial: absent, so it never runs and no step waits for an action.
inline bool TutorialExists() { return false; }
inline int TutorialStep() { return -1; }
inline void TutorialContinue() {}
/// The tutorial's counter lock: nothing locks the counter without a tutorial.
inline bool TutorialBlocksCounter() { return false; }
/// Daily missions and achievements: nothing counts work yet.
inline void CountTask(TaskType) {}
inline void CountAchievement(AchievementType, int) {}
/// The store counter's view: not in the venue yet.
template <class O>
inline void OpenStoreCounter(O& /*counter*/) {}
/// Device services: the desktop app keeps the screen on and sets the frame rate itself; the network is taken
/// as reachable.
inline void KeepScreenOn() {}
inline void MatchFrameRateToDisplay() {}
inline bool NetworkReachable() { return true; }
/// Player settings and venue customisation: the defaults stand until the settings screens exist.
inline void ApplyStoredSettings() {}
inline void ShowVenueCustomisation() {}
/// The licence tutorial: not in the venue yet.
inline void StartLicenseTutorial() {}

}  // namespace brass::pending
