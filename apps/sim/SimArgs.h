#pragma once
// brasshall-sim's command line, read without side effects (no exit, no files touched).
#include <cstdint>
#include <string>
#include <vector>

namespace brass::sim {

extern const char* const kUsage;

struct Args {
    int days = 1;
    std::uint64_t seed = 1;
    std::string saveDir;  ///< empty: the default save folder
    std::string remoteConfig;
    bool fresh = false;
    bool verbose = false;
    bool help = false;
    std::vector<std::string> licences;  ///< licence member names stored as owned before the scene loads
};

/// Reads argv into `out`, stopping at --help; false with `error` saying what was wrong.
bool ParseArgs(int argc, const char* const* argv, Args& out, std::string& error);

}  // namespace brass::sim
