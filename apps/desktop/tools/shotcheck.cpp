// brasshall-shotcheck PNG: exit 0 when the screenshot shows the hall and the HUD, 1 when it does not, 2 when
// it cannot be read. Prints the figures either way.
#include <stb_image.h>

#include <cstdio>

#include "apps/desktop/ShotCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brasshall-shotcheck SCREENSHOT.png\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!rgb) {
        std::fprintf(stderr, "brasshall-shotcheck: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 2;
    }
    const brass::desktop::ShotVerdict v = brass::desktop::CheckShot(rgb, w, h);
    stbi_image_free(rgb);
    std::printf("%s: venue %s, HUD %s (%s)\n", argv[1], v.venue ? "drawn" : "MISSING",
                v.hud ? "drawn" : "MISSING", v.detail.c_str());
    return v.venue && v.hud ? 0 : 1;
}
