#pragma once
// brasshall-sim's command line, read without side effects (no exit, no files touched).
#include <cstdint>
#include <string>
#include <vector>

namespace brass::sim {

extern const char* const kUsage;

inline constexpr const char* kDefaultDate = "2026-01-01";

struct Args {
    int days = 1;
    std::uint64_t seed = 1;
    std::string saveDir;  ///< empty: the default save folder
    std::string remoteConfig;
    /// The calendar date of in-game day 1 (YYYY-MM-DD); each in-game day after it is the next date.
    std::string date = kDefaultDate;
    /// The language of the texts (--lang CODE): fixed, so a run never depends on the machine's locale.
    std::string lang = "en";
    bool fresh = false;
    bool verbose = false;
    /// Start on the splash screen; the scripted player taps play on the main menu to reach the hall.
    bool frontEnd = false;
    bool help = false;
    /// Each day line as one JSON object, with the day's cash flow by kind (--json).
    bool json = false;
    /// Licences owned from the start (--licence NAME, repeatable): the stored flag of each is set to 1
    /// before the venue loads, as the licence's purchase would leave it.
    std::vector<std::string> licences;
};

/// Reads argv into `out`, stopping at --help; false with `error` saying what was wrong.
bool ParseArgs(int argc, const char* const* argv, Args& out, std::string& error);

}  // namespace brass::sim
