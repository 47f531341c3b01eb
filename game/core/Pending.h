#pragma once
// Calls into subsystems the game does not have yet. Each answers with the neutral value a venue without that
// subsystem has (no licence bought, no staff hired, no sound, empty counter queues); the caller replaces the
// call with a direct one when the subsystem arrives. Keeping them in one place shows what is still missing.
#include <string_view>

#include "game/core/Enums.h"

namespace brass::pending {

/// Licences: none is bought while the game has no licence shop.
inline bool IsLicensePurchased(LicensesPrefs) {
    return false;
}
/// Sound effects: the venue is silent until it has a sound manager.
inline void PlaySound(std::string_view /*effect*/) {}
/// Staff: nobody is hired yet, so no worker starts or stops.
inline void StartHiredWorkers() {}
inline void StopWorkers() {}
/// Counters: no queue exists yet to empty.
inline void ClearCounterQueues() {}
/// Bills: no bill is generated until the bills ledger exists.
inline void GenerateBill(int /*day*/) {}
/// Whole days since the install date; counted once play-time tracking exists.
inline int RetentionDay() {
    return 0;
}

}  // namespace brass::pending
