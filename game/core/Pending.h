#pragma once
// Calls into subsystems the game does not have yet. Each answers with the neutral value a venue without that
// subsystem has (no licence bought, no staff hired, empty counter queues); the caller replaces the
// call with a direct one when the subsystem arrives. Keeping them in one place shows what is still missing.
#include <string_view>

#include "game/core/Enums.h"

namespace brass::pending {

/// Player settings and venue customisation: the defaults stand until the settings screens exist.
inline void ApplyStoredSettings() {}
inline void ShowVenueCustomisation() {}

}  // namespace brass::pending
