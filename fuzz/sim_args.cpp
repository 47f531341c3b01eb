// brasshall-sim's command line, one argument a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/sim/SimArgs.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/Enums.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto args = brass::fuzz::Lines(brass::fuzz::Text(data, size));
    const auto argv = brass::fuzz::Argv("brasshall-sim", args);
    brass::sim::Args a;
    std::string error;
    const bool ok = brass::sim::ParseArgs(static_cast<int>(argv.size()) - 1, argv.data(), a, error);
    BH_FUZZ_CHECK(ok || !error.empty(), "a refused command line must say why");
    if (ok && !a.help) BH_FUZZ_CHECK(a.days >= 1, "an accepted command line plays at least one day");
    // An accepted licence is one of the game's, never `none` (its key would own nothing real).
    for (const std::string& licence : a.licences) {
        bool known = false;
        for (std::size_t k = 1; k < brass::enum_names::kLicensesPrefs.size(); ++k)
            known = known || brass::enum_names::kLicensesPrefs[k] == licence;
        BH_FUZZ_CHECK(known, "an accepted licence names a licence of the game");
    }
    return 0;
}
