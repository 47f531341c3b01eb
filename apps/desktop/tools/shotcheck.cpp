// brasshall-shotcheck [--tablet] PNG: exit 0 when the screenshot shows the hall and the HUD (with --tablet:
// the HUD and the open tablet, which covers most of the hall), 1 when it does not, 2 when it cannot be read.
// brasshall-shotcheck --changed PERCENT BEFORE.png AFTER.png: exit 0 when at least PERCENT % of the pixels
// differ between the two (the view moved), 1 when fewer do, 2 when either cannot be read or their sizes
// differ. Prints the figures either way.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frontend/render/ShotCheck.h"

namespace {

struct Image {
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, &stbi_image_free};
    int width = 0, height = 0;
};

bool Load(const char* path, Image& out) {
    int channels = 0;
    out.rgb.reset(stbi_load(path, &out.width, &out.height, &channels, 3));
    if (!out.rgb)
        std::fprintf(stderr, "brasshall-shotcheck: cannot read %s: %s\n", path, stbi_failure_reason());
    return out.rgb != nullptr;
}

int Changed(const char* percentText, const char* beforePath, const char* afterPath) {
    char* end = nullptr;
    const double percent = std::strtod(percentText, &end);
    if (end == percentText || *end != '\0' || !(percent >= 0.0 && percent <= 100.0)) {
        std::fprintf(stderr, "brasshall-shotcheck: --changed needs a percentage from 0 to 100, not %s\n",
                     percentText);
        return 2;
    }
    Image before, after;
    if (!Load(beforePath, before) || !Load(afterPath, after)) return 2;
    if (before.width != after.width || before.height != after.height) {
        std::fprintf(stderr, "brasshall-shotcheck: %s is %dx%d but %s is %dx%d\n", beforePath, before.width,
                     before.height, afterPath, after.width, after.height);
        return 2;
    }
    const double share =
        brass::desktop::ChangedShare(before.rgb.get(), after.rgb.get(), before.width, before.height) * 100.0;
    std::printf("%s -> %s: %.1f%% of the pixels changed (at least %.1f%% wanted)\n", beforePath, afterPath,
                share, percent);
    return share >= percent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--changed") == 0) return Changed(argv[2], argv[3], argv[4]);
    const bool tablet = argc == 3 && std::strcmp(argv[1], "--tablet") == 0;
    if (argc != 2 && !tablet) {
        std::fprintf(stderr,
                     "usage: brasshall-shotcheck [--tablet] SCREENSHOT.png\n"
                     "       brasshall-shotcheck --changed PERCENT BEFORE.png AFTER.png\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    Image shot;
    if (!Load(path, shot)) return 2;
    const brass::desktop::ShotVerdict v = brass::desktop::CheckShot(shot.rgb.get(), shot.width, shot.height);
    std::printf("%s: venue %s, HUD %s, tablet %s (%s)\n", path, v.venue ? "drawn" : "MISSING",
                v.hud ? "drawn" : "MISSING", v.tablet ? "open" : "not open", v.detail.c_str());
    if (tablet) return v.hud && v.tablet ? 0 : 1;
    return v.venue && v.hud ? 0 : 1;
}
