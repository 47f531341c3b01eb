// brasshall-sim's command line, one argument a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/sim/SimArgs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto args = brass::fuzz::Lines(brass::fuzz::Text(data, size));
    const auto argv = brass::fuzz::Argv("brasshall-sim", args);
    brass::sim::Args a;
    std::string error;
    // Argv ends with a null pointer that is not an argument, so the count passed is one less than
    // the vector's size: two input lines give four entries and a count of 3.
    const bool ok = brass::sim::ParseArgs(static_cast<int>(argv.size()) - 1, argv.data(), a, error);
    BH_FUZZ_CHECK(ok || !error.empty(), "a refused command line must say why");
    if (ok && !a.help) BH_FUZZ_CHECK(a.days >= 1, "an accepted command line plays at least one day");
    return 0;
}
