/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * ParseOptions goes through the arguments once from left to right and hands the values to small
 * parsers that accept a text only as a whole. Rules that involve two options wait until the loop
 * is done, so the options may come in any order. Fields are written as they are read, which means
 * that after an error the Options may be partly filled and should not be used.
 */
#include "apps/desktop/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace brass::desktop {
namespace {

// Succeeds only if the number uses up the whole text: "60" passes, while "60x", " 60", "+60" and
// an empty text fail, as does a value too large for T. With "60x" out has already received 60 when
// false is returned, so callers must go by the result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// libc++ (the web build's, and the fuzzing harness's) has no from_chars for floats: the whole text must read.
template <>
bool ParseNumber<float>(std::string_view text, float& out) {
    // strtof skips leading white space, which the integer version refuses; this test keeps the two
    // alike.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtof reads up to a null character, and a view into a longer text does not end in one.
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise fail a good number.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // Words such as "inf" and "nan" do get through here, so callers have to check for finite
    // values or a range themselves.
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a whole number. The limits are tested only once both halves have been read.
bool ParseSize(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

// "X,Y,Z,YAW,PITCH" in metres and degrees, or "customer".
bool ParseView(std::string_view text, ShotView& out) {
    if (text == "customer") {
        out.kind = ShotView::Kind::Customer;
        return true;
    }
    // The order of the pointers is the order of the fields in the text. Each value goes straight
    // into out, so a refused text can leave some of them changed.
    float* fields[] = {&out.x, &out.y, &out.z, &out.yaw, &out.pitch};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i == 4;
        // Each field but the last must be followed by a comma and the last must not, which makes
        // exactly five. "1,2,3,90" stops at its fourth field, where a comma is missing, and a
        // sixth value is caught by the comma after the fifth.
        if (last != (comma == std::string_view::npos)) return false;
        // On the last field comma is npos, and substr then takes all that is left.
        if (!ParseNumber(text.substr(0, comma), *fields[i]) || !std::isfinite(*fields[i])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    out.kind = ShotView::Kind::Place;
    // Yaw may be any finite angle, but pitch has to stay short of straight up and straight down.
    return out.pitch >= -89.f && out.pitch <= 89.f;
}

}  // namespace

const char* const kUsage =
    "usage: brasshall [--size WxH] [--fullscreen | --windowed] [--save-dir DIR] [--fresh] [--seed S]\n"
    "                 [--remote-config FILE] [--screenshot PATH [--frames N]] [--fps N] [--ui-scale F]\n"
    "                 [--skip-splash] [--autoplay DAYS [--draw-every N]] [--stats] [--press KEY@FRAME]...\n"
    "                 [--click X,Y@FRAME]...\n"
    "                 [--hour H] [--shadows map|blob] [--broken] [--record FILE [--frames N]] [--replay "
    "FILE]\n"
    "                 [--view X,Y,Z,YAW,PITCH|customer] [--help]\n"
    "  --size WxH           window size in pixels (default 1280x720)\n"
    "  --fullscreen         fill the desktop; --windowed (the default) keeps a window\n"
    "  --save-dir DIR       where the save and analytics files live\n"
    "  --fresh              start from an empty save\n"
    "  --seed S             seed of the game's random source (default: the clock)\n"
    "  --remote-config FILE a JSON object of tunable settings\n"
    "  --screenshot PATH    render N frames (--frames, default 60), write a PNG and exit\n"
    "  --view X,Y,Z,YAW,PITCH  take the screenshot from there (metres; degrees, yaw 0 looking along +Z),\n"
    "                       or --view customer: close up on the customer nearest the player\n"
    "  --fps N              cap the frame rate at N (0, the default: follow the display)\n"
    "  --ui-scale F         make the HUD F times its fitted size (0.5 to 3, default 1)\n"
    "  --skip-splash        start in the hall, past the splash screen and the main menu\n"
    "  --autoplay DAYS      a scripted player plays DAYS days through the keyboard and mouse, then exits\n"
    "  --draw-every N       with --autoplay, draw and show one frame in N (1 to 600, default 1); the game\n"
    "                       steps and takes its input every frame (a quicker smoke test on a software GL)\n"
    "  --stats              print frame rate, start-up time and peak memory at exit\n"
    "  --press KEY@FRAME    press and let go the key (an SDL key name: T, Escape, ...) at that frame, "
    "through\n"
    "                       the window's input; may be given again\n"
    "  --click X,Y@FRAME    click the left mouse button at that pixel of the window at that frame; may be\n"
    "                       given again\n"
    "  --hour H             a fresh save's clock starts at hour H (0 to 23), for pictures of the hall\n"
    "  --shadows map|blob   the sun's shadows from a shadow map, or soft blobs under things (the default)\n"
    "  --broken             a fresh save's first bought station starts broken, for pictures of a repair\n"
    "  --view X,Z,YAW,PITCH a fresh save's player starts standing at X,Z (metres), looking along YAW and\n"
    "                       PITCH degrees above the horizon, for pictures of one place\n"
    "  --record FILE        write the session's input, time steps, seed and checksums to FILE at exit;\n"
    "                       with --frames N, end the session after N frames\n"
    "  --replay FILE        play a recording back (its seed, settings, input and steps) and check that "
    "every\n"
    "                       frame reaches the recorded checksum; says at which frame it parted if not\n";

// An option given twice keeps its last value, except --press and --click, which add to a list. The
// error text is set on each path that returns Error.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view v;
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: "--save-dir --fresh" names a folder "--fresh".
        auto value = [&] {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Returns at once, so later arguments and the checks after the loop are not looked at; a
        // mistake earlier on the line is still reported first.
        if (arg == "--help" || arg == "-h") return ParseResult::Help;
        if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--windowed") {
            out.fullscreen = false;
        } else if (arg == "--fresh") {
            out.fresh = true;
        } else if (arg == "--size") {
            if (!value()) return ParseResult::Error;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT, each 64 to 16384, like 1280x720";
                return ParseResult::Error;
            }
        } else if (arg == "--save-dir") {
            if (!value()) return ParseResult::Error;
            // An empty folder name is a mistake, not a request for the default folder.
            if (v.empty()) {
                error = "--save-dir needs a folder name";
                return ParseResult::Error;
            }
            out.saveDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value()) return ParseResult::Error;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed needs a whole number";
                return ParseResult::Error;
            }
            // Kept apart from the number, so that a given seed can be told from the field's
            // default even when the two are equal.
            out.seedGiven = true;
        } else if (arg == "--remote-config") {
            if (!value()) return ParseResult::Error;
            out.remoteConfig = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value()) return ParseResult::Error;
            out.screenshot = std::string(v);
        } else if (arg == "--frames") {
            if (!value()) return ParseResult::Error;
            if (!ParseNumber(v, out.frames) || out.frames < 1) {
                error = "--frames needs a whole number of at least 1";
                return ParseResult::Error;
            }
            // Tells an explicit count from the default, which the value alone cannot do when
            // somebody asks for the default number.
            out.framesGiven = true;
        } else if (arg == "--fps") {
            if (!value()) return ParseResult::Error;
            // Zero is let through because it has a meaning of its own: follow the display.
            if (!ParseNumber(v, out.fps) || out.fps < 0 || out.fps > 1000) {
                error = "--fps needs a whole number from 0 to 1000";
                return ParseResult::Error;
            }
        } else if (arg == "--ui-scale") {
            if (!value()) return ParseResult::Error;
            // Phrased as "not inside the range" because every comparison with NaN is false;
            // testing for below 0.5 or above 3 would let "nan" pass.
            if (!ParseNumber(v, out.uiScale) || !(out.uiScale >= 0.5f && out.uiScale <= 3.f)) {
                error = "--ui-scale needs a number from 0.5 to 3";
                return ParseResult::Error;
            }
        } else if (arg == "--hour") {
            if (!value()) return ParseResult::Error;
            if (!ParseNumber(v, out.startHour) || out.startHour < 0 || out.startHour > 23) {
                error = "--hour needs an hour from 0 to 23";
                return ParseResult::Error;
            }
        } else if (arg == "--shadows") {
            if (!value()) return ParseResult::Error;
            // Both words are checked first, so the comparison that follows can take anything but
            // map to mean blob.
            if (v != "map" && v != "blob") {
                error = "--shadows needs map or blob";
                return ParseResult::Error;
            }
            out.shadowMap = v == "map";
        } else if (arg == "--record" || arg == "--replay") {
            if (!value()) return ParseResult::Error;
            // An empty name would look like an option that was not given, and the check for
            // --record together with --replay would miss it.
            if (v.empty()) {
                error = std::string(arg) + " needs a file name";
                return ParseResult::Error;
            }
            (arg == "--record" ? out.record : out.replay) = std::string(v);
        } else if (arg == "--view") {
            if (!value()) return ParseResult::Error;
            if (!ParseView(v, out.view)) {
                error = "--view needs X,Y,Z,YAW,PITCH (a pitch from -89 to 89) or customer";
                return ParseResult::Error;
            }
        } else if (arg == "--broken") {
            out.brokenStation = true;
        } else if (arg == "--skip-splash") {
            out.skipSplash = true;
        } else if (arg == "--autoplay") {
            if (!value()) return ParseResult::Error;
            if (!ParseNumber(v, out.autoplayDays) || out.autoplayDays < 1 || out.autoplayDays > 1000) {
                error = "--autoplay needs a number of days from 1 to 1000";
                return ParseResult::Error;
            }
        } else if (arg == "--draw-every") {
            if (!value()) return ParseResult::Error;
            if (!ParseNumber(v, out.drawEvery) || out.drawEvery < 1 || out.drawEvery > 600) {
                error = "--draw-every needs a whole number from 1 to 600";
                return ParseResult::Error;
            }
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--press") {
            if (!value()) return ParseResult::Error;
            // The last @ separates key and frame, so the key may itself be @: "@@5" is the key @
            // at frame 5. An @ in first place with no other after it leaves no key and is refused.
            const std::size_t at = v.rfind('@');
            KeyPress press;
            if (at == std::string_view::npos || at == 0 || !ParseNumber(v.substr(at + 1), press.frame) ||
                press.frame < 1) {
                error = "--press needs KEY@FRAME, like T@60, with a frame of at least 1";
                return ParseResult::Error;
            }
            // The key name is stored as typed and is not checked here.
            press.key = std::string(v.substr(0, at));
            out.presses.push_back(press);
        } else if (arg == "--click") {
            if (!value()) return ParseResult::Error;
            // In "300,190@160" the comma is at 3 and the @ at 7, which gives x 300, y 190 and
            // frame 160.
            const std::size_t at = v.rfind('@'), comma = v.find(',');
            Click click;
            // The positions have to be tested before the substr calls that use them. A comma after
            // the @, as in "300@160,190", would make the length at - comma - 1 wrap round.
            if (at == std::string_view::npos || comma == std::string_view::npos || comma > at ||
                !ParseNumber(v.substr(0, comma), click.x) ||
                !ParseNumber(v.substr(comma + 1, at - comma - 1), click.y) ||
                !ParseNumber(v.substr(at + 1), click.frame) || click.frame < 1 || click.x < 0 ||
                click.y < 0) {
                error = "--click needs X,Y@FRAME, like 300,190@160, with a frame of at least 1";
                return ParseResult::Error;
            }
            // The point is not compared with the window's size, which a later --size could still
            // change.
            out.clicks.push_back(click);
        } else {
            // Loose words end up here as well, since no argument is read by position alone.
            error = "unknown argument " + std::string(arg);
            return ParseResult::Error;
        }
    }
    // --autoplay accepts 1 day or more, so 0 means that it was not given. An explicit --draw-every
    // 1 passes without it, being no different from the default.
    if (out.drawEvery > 1 && out.autoplayDays == 0) {
        error = "--draw-every goes with --autoplay (a person sees every frame)";
        return ParseResult::Error;
    }
    // ParseView sets Customer or Place, so a kind other than Eyes shows that --view was used.
    // Testing it here lets --view stand before --screenshot.
    if (out.view.kind != ShotView::Kind::Eyes && out.screenshot.empty()) {
        error = "--view goes with --screenshot";
        return ParseResult::Error;
    }
    // Both names are known to be non-empty when given, so empty() is enough to tell whether each
    // option was used.
    if (!out.record.empty() && !out.replay.empty()) {
        error = "--record and --replay do not go together";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace brass::desktop
