#pragma once
// The desktop game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brass::desktop {

/// A key pressed and let go by the program itself, through the window's input, at the start of a frame.
struct KeyPress {
    std::string key;  ///< an SDL key name, like "T" or "Escape"
    int frame = 1;    ///< [1, ...]
};

struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string saveDir;
    bool fresh = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;  ///< --seed was given; otherwise each launch seeds from the clock
    std::string remoteConfig;
    std::string screenshot;  ///< write a PNG after `frames` frames and exit; empty: play
    int frames = 60;
    int fps = 0;          ///< a frame-rate cap; 0 follows the display
    float uiScale = 1.f;  ///< the HUD's size on top of fitting the window, 0.5 to 3
    bool skipSplash = false;
    int autoplayDays = 0;  ///< days the scripted player plays through the window's input; 0: a person plays
    int drawEvery = 1;     ///< [1, 600] with autoplay: one frame in N is drawn (the game steps every one)
    bool stats = false;    ///< print frame-rate, start-up and memory figures at exit
    std::vector<KeyPress> presses;  ///< in the order given
    int startHour = -1;             ///< [0, 23] where a fresh save's clock starts; -1: the game's own start
    bool shadowMap = false;         ///< the shadows setting: a shadow map, or blobs
    bool brokenStation = false;     ///< a fresh save's first bought station starts broken
    bool framesGiven = false;       ///< --frames was given (with --record: the frames to record)
    std::string record;             ///< write the session's input, steps and checksums here at exit
    std::string replay;             ///< play this recording back instead of taking input

    /// Where a fresh save's player stands at the start, for pictures of one place (the doors, a customer).
    struct StartView {
        float x = 0.f, z = 0.f;  ///< [m] on the floor
        float yaw = 0.f;         ///< [degrees] about the up axis, 0 looking along +Z
        float pitch = 0.f;       ///< [degrees] above the horizon
    };
    std::optional<StartView> startView;
};

extern const char* const kUsage;

enum class ParseResult { Run, Help, Error };
/// Reads argv into `out`; on Error `error` says what was wrong.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace brass::desktop
