#pragma once
// brasshall-sim's command line.
#include <cstdint>
#include <string>

namespace brass::sim {

extern const char* const kUsage;

struct Args {
    int days = 1;
    std::uint64_t seed = 1;
    std::string saveDir;
    std::string remoteConfig;
    bool fresh = false;
    bool verbose = false;
    bool help = false;  ///< --help or -h was given: print the usage and stop
};

/// Reads argv into `a`, stopping at --help; false, with `error` saying what was wrong, on a bad argument.
bool ParseArgs(int argc, const char* const* argv, Args& a, std::string& error);

}  // namespace brass::sim
