#pragma once
// Experience and level as stored. Every reward reads the experience and writes it plus the amount; the level
// rises along the experience table once the experience manager is in the venue, until then the points simply
// gather.
#include "platform/storage/Store.h"

namespace brass::experience {

inline constexpr const char* kXpKey = "xp";
inline constexpr const char* kLevelKey = "level";

inline int Xp() { return bh::Prefs::GetInt(kXpKey, 0); }
inline void AddXp(int amount) { bh::Prefs::SetInt(kXpKey, Xp() + amount); }
/// The stored level: 0 for a new player, shown as level 1.
inline int Level() { return bh::Prefs::GetInt(kLevelKey, 0); }

}  // namespace brass::experience
