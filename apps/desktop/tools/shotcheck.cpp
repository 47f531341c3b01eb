// brasshall-shotcheck [--tablet] [--no-label X0,Y0,X1,Y1] PNG: exit 0 when the screenshot shows the hall and
// the HUD and no on-screen stick (with --tablet: the HUD and the open, opaque tablet, which covers most of
// the hall; with --no-label: and no price label drawn in that box of a 1280x720 picture, where a staged shot
// has one behind a wall), 1 when it does not, 2 when it cannot be read. Prints the figures either way.
#include <stb_image.h>

#include <cstdio>
#include <cstring>

#include "frontend/render/ShotCheck.h"

int main(int argc, char** argv) {
    bool tablet = false;
    int box[4] = {0, 0, 0, 0};
    bool label = false;
    int i = 1;
    for (; i < argc - 1; ++i) {
        if (std::strcmp(argv[i], "--tablet") == 0) {
            tablet = true;
        } else if (std::strcmp(argv[i], "--no-label") == 0 && i + 1 < argc - 1 &&
                   std::sscanf(argv[i + 1], "%d,%d,%d,%d", &box[0], &box[1], &box[2], &box[3]) == 4) {
            label = true;
            ++i;
        } else {
            break;
        }
    }
    if (i != argc - 1) {
        std::fprintf(stderr,
                     "usage: brasshall-shotcheck [--tablet] [--no-label X0,Y0,X1,Y1] SCREENSHOT.png\n");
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
    const double ink = label ? brass::desktop::LabelInkShare(rgb, w, h, box[0], box[1], box[2], box[3]) : 0.0;
    stbi_image_free(rgb);
    const bool labelHidden = ink <= brass::desktop::kLabelInkDrawn;
    if (label)
        std::printf("%s: the label behind the wall %s (%.1f%% ink)\n", path, labelHidden ? "hidden" : "DRAWN",
                    ink * 100);
    std::printf("%s: venue %s, HUD %s, tablet %s, panels %s, stick %s (%s)\n", path,
                v.venue ? "drawn" : "MISSING", v.hud ? "drawn" : "MISSING", v.tablet ? "open" : "not open",
                !v.tablet        ? "-"
                : v.opaquePanels ? "opaque"
                                 : "SEE-THROUGH",
                v.stick ? "DRAWN" : "not drawn", v.detail.c_str());
    // The desktop has no touch: its shots never show the on-screen stick; an open tablet is opaque.
    if (tablet) return v.hud && v.tablet && v.opaquePanels && !v.stick && labelHidden ? 0 : 1;
    return v.venue && v.hud && !v.stick && labelHidden ? 0 : 1;
}
