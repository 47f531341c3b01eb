#pragma once
// The random source of the crowd's decoration (idle variants, dances). Kept apart from the game's own
// source, so how the figures move never shifts a draw that decides the game.
#include "platform/base/Random.h"

namespace brass {

inline bh::Random& CrowdRandom() {
    static bh::Random source(0x63726f7764ULL);
    return source;
}

}  // namespace brass
