// The desktop game's command line, one argument a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/desktop/Options.h"
#include "fuzz/FuzzSupport.h"

// Runs the option parser on arguments built from the input. A refusal needs a message, and option
// values are checked only when the result is Run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brass::desktop::ParseResult;
    const auto args = brass::fuzz::Lines(brass::fuzz::Text(data, size));
    // These pointers lead into the strings of args, which must outlive them.
    const auto argv = brass::fuzz::Argv("brasshall", args);
    brass::desktop::Options o;
    std::string error;
    // The count leaves out the closing null entry: two input lines give four entries and a count
    // of 3.
    const ParseResult r =
        brass::desktop::ParseOptions(static_cast<int>(argv.size()) - 1, argv.data(), o, error);
    BH_FUZZ_CHECK(r != ParseResult::Error || !error.empty(), "a refused command line must say why");
    if (r != ParseResult::Run) return 0;
    // What the window, the frame loop and the HUD rely on from an accepted command line.
    BH_FUZZ_CHECK(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384, "window size");
    BH_FUZZ_CHECK(o.frames >= 1, "screenshot frames");
    BH_FUZZ_CHECK(o.fps >= 0 && o.fps <= 1000, "frame-rate cap");
    BH_FUZZ_CHECK(o.uiScale >= 0.5f && o.uiScale <= 3.f, "HUD scale");
    BH_FUZZ_CHECK(o.autoplayDays >= 0 && o.autoplayDays <= 1000, "autoplay days");
    // Drawing fewer frames needs autoplay: drawEvery 5 with autoplayDays 0 fails, drawEvery 1
    // passes either way.
    BH_FUZZ_CHECK(o.drawEvery >= 1 && o.drawEvery <= 600 && (o.drawEvery == 1 || o.autoplayDays > 0),
                  "frames drawn under autoplay");
    for (const auto& p : o.presses) BH_FUZZ_CHECK(!p.key.empty() && p.frame >= 1, "key press");
    return 0;
}
