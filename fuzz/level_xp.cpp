// The experience table document alone, as the level counter reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/VenueRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static brass::fuzz::VenueRig rig;
    rig.Reset();
    brass::BBInitializer::LevelGameData = std::string(brass::fuzz::Text(data, size));
    rig.PlayTable(brass::BBInitializer::TaskReward);
    return 0;
}
