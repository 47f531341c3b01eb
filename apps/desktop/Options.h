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

/// A click of the left mouse button at a pixel of the window.
struct Click {
    int x = 0, y = 0;
    int frame = 1;  ///< [1, ...]
};

/// Where a screenshot is taken from, in place of the player's eyes: a place and a heading, or close up on
/// a customer.
struct ShotView {
    enum class Kind { Eyes, Place, Customer };
    Kind kind = Kind::Eyes;
    float x = 0.f, y = 0.f, z = 0.f;  ///< [m] with Place
    float yaw = 0.f, pitch = 0.f;     ///< [degrees] yaw 0 looks along +Z, pitch up positive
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
    std::vector<Click> clicks;      ///< in the order given
    int startHour = -1;             ///< [0, 23] where a fresh save's clock starts; -1: the game's own start
    bool shadowMap = false;         ///< the shadows setting: a shadow map, or blobs
    bool brokenStation = false;     ///< a fresh save's first bought station starts broken
    bool framesGiven = false;       ///< --frames was given (with --record: the frames to record)
    std::string record;             ///< write the session's input, steps and checksums here at exit
    std::string replay;             ///< play this recording back instead of taking input
    ShotView view;                  ///< with --screenshot, where the picture is taken from
};

extern const char* const kUsage;

enum class ParseResult { Run, Help, Error };
/// Reads argv into `out`; on Error `error` says what was wrong.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace brass::desktop
