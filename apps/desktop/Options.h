#pragma once
// The desktop game's command line.
#include <cstdint>
#include <string>

namespace brass::desktop {

struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string saveDir;
    bool fresh = false;
    std::uint64_t seed = 1;
    std::string remoteConfig;
    std::string screenshot;  ///< write a PNG after `frames` frames and exit; empty: play
    int frames = 60;
};

extern const char* const kUsage;

enum class ParseResult { Run, Help, Error };
/// Reads argv into `out`; on Error `error` says what was wrong.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace brass::desktop
