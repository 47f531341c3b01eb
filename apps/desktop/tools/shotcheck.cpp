// brasshall-shotcheck [--tablet] PNG: exit 0 when the screenshot shows the hall and the HUD and no on-screen
// stick (with --tablet: the HUD and the open, opaque tablet, which covers most of the hall), 1 when it does
// not, 2 when it cannot be read.
// Prints the figures either way.
#include <stb_image.h>

#include <cstdio>
#include <cstring>

#include "frontend/render/ShotCheck.h"

int main(int argc, char** argv) {
    const bool tablet = argc == 3 && std::strcmp(argv[1], "--tablet") == 0;
    if (argc != 2 && !tablet) {
        std::fprintf(stderr, "usage: brasshall-shotcheck [--tablet] SCREENSHOT.png\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(path, &w, &h, &channels, 3);
    if (!rgb) {
        std::fprintf(stderr, "brasshall-shotcheck: cannot read %s: %s\n", path, stbi_failure_reason());
        return 2;
    }
    const brass::desktop::ShotVerdict v = brass::desktop::CheckShot(rgb, w, h);
    stbi_image_free(rgb);
    std::printf("%s: venue %s, HUD %s, tablet %s, panels %s, stick %s (%s)\n", path,
                v.venue ? "drawn" : "MISSING", v.hud ? "drawn" : "MISSING", v.tablet ? "open" : "not open",
                !v.tablet        ? "-"
                : v.opaquePanels ? "opaque"
                                 : "SEE-THROUGH",
                v.stick ? "DRAWN" : "not drawn", v.detail.c_str());
    // The desktop has no touch: its shots never show the on-screen stick; an open tablet is opaque.
    if (tablet) return v.hud && v.tablet && v.opaquePanels && !v.stick ? 0 : 1;
    return v.venue && v.hud && !v.stick ? 0 : 1;
}
