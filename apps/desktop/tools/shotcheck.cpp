// brasshall-shotcheck [--tablet] [--touch | --stick] [--no-label X0,Y0,X1,Y1] [--tool broom|spray|wrench]
// PNG: exit 0 when the screenshot shows the hall and the HUD and no on-screen stick (with --tablet: the HUD
// and the open, opaque tablet, which covers most of the hall; with --touch: a touch screen's shot, where the
// stick may show; with --stick: one where it must; with --no-label: and no price label drawn in that box of a
// 1280x720 picture, where a staged shot has one behind a wall; with --tool: and that tool's colours in hand
// at the view's bottom right), 1 when it does not, 2 when it cannot be read. brasshall-shotcheck --changed
// PERCENT BEFORE.png AFTER.png: exit 0 when at least PERCENT % of the pixels differ between the two (the view
// moved), 1 when fewer do, 2 when either cannot be read or their sizes differ. Prints the figures either way.
// --card-picture X0,Y0,X1,Y1 (before PNG; may be given again, once for each card of a screen): and a
// picture, not a glyph, in that box of a 1280x720 picture, where a staged shot has a card's icon.
// --text X0,Y0,X1,Y1: and words in that box (a sign's). --darker-than DAY.png: and the view darker than in
// that picture of the same hall by day (a night's).
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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
    bool tablet = false, touch = false, stick = false;
    int box[4] = {0, 0, 0, 0};
    bool label = false;
    std::vector<std::array<int, 4>> cards;
    const char* toolName = nullptr;
    int textBox[4] = {0, 0, 0, 0};
    bool text = false;
    const char* dayPath = nullptr;
    brass::desktop::HeldTool tool = brass::desktop::HeldTool::Broom;
    int i = 1;
    for (; i < argc - 1; ++i) {
        if (std::strcmp(argv[i], "--tablet") == 0) {
            tablet = true;
        } else if (std::strcmp(argv[i], "--touch") == 0) {
            touch = true;
        } else if (std::strcmp(argv[i], "--stick") == 0) {
            touch = stick = true;
        } else if (std::strcmp(argv[i], "--no-label") == 0 && i + 1 < argc - 1 &&
                   std::sscanf(argv[i + 1], "%d,%d,%d,%d", &box[0], &box[1], &box[2], &box[3]) == 4) {
            label = true;
            ++i;
        } else if (std::array<int, 4> card{};
                   std::strcmp(argv[i], "--card-picture") == 0 && i + 1 < argc - 1 &&
                   std::sscanf(argv[i + 1], "%d,%d,%d,%d", &card[0], &card[1], &card[2], &card[3]) == 4) {
            cards.push_back(card);
            ++i;
        } else if (std::strcmp(argv[i], "--text") == 0 && i + 1 < argc - 1 &&
                   std::sscanf(argv[i + 1], "%d,%d,%d,%d", &textBox[0], &textBox[1], &textBox[2],
                               &textBox[3]) == 4) {
            text = true;
            ++i;
        } else if (std::strcmp(argv[i], "--darker-than") == 0 && i + 1 < argc - 1) {
            dayPath = argv[++i];
        } else if (std::strcmp(argv[i], "--tool") == 0 && i + 1 < argc - 1) {
            toolName = argv[++i];
            if (std::strcmp(toolName, "broom") == 0)
                tool = brass::desktop::HeldTool::Broom;
            else if (std::strcmp(toolName, "spray") == 0)
                tool = brass::desktop::HeldTool::Spray;
            else if (std::strcmp(toolName, "wrench") == 0)
                tool = brass::desktop::HeldTool::Wrench;
            else
                break;
        } else {
            break;
        }
    }
    if (argc < 2 || i != argc - 1) {
        std::fprintf(
            stderr,
            "usage: brasshall-shotcheck [--tablet] [--touch | --stick] [--no-label X0,Y0,X1,Y1] [--tool "
            "broom|spray|wrench]\n"
            "                           [--card-picture X0,Y0,X1,Y1]... [--text X0,Y0,X1,Y1] [--darker-than "
            "DAY.png]\n"
            "                           SCREENSHOT.png\n"
            "       brasshall-shotcheck --changed PERCENT BEFORE.png AFTER.png\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    Image shot;
    if (!Load(path, shot)) return 2;
    const brass::desktop::ShotVerdict v = brass::desktop::CheckShot(shot.rgb.get(), shot.width, shot.height);
    const double ink = label ? brass::desktop::LabelInkShare(shot.rgb.get(), shot.width, shot.height, box[0],
                                                             box[1], box[2], box[3])
                             : 0.0;
    const bool labelHidden = ink <= brass::desktop::kLabelInkDrawn;
    const double toolInk =
        toolName ? brass::desktop::ToolInkShare(shot.rgb.get(), shot.width, shot.height, tool) : 0.0;
    const bool toolOk = !toolName || toolInk > brass::desktop::kToolInkHeld;
    bool pictureOk = true;
    for (const std::array<int, 4>& card : cards) {
        const brass::desktop::CardPicture icon = brass::desktop::CardPictureIn(
            shot.rgb.get(), shot.width, shot.height, card[0], card[1], card[2], card[3]);
        pictureOk = pictureOk && icon.Shown();
        std::printf(
            "%s: the card at %d,%d %s (its commonest colour %.1f%%, beyond its two commonest %.1f%%; ink "
            "%.1f%%, of it beyond its two commonest %.1f%%)\n",
            path, card[0], card[1], icon.Shown() ? "shows a picture" : "SHOWS NO PICTURE",
            icon.commonest * 100, icon.rest * 100, icon.ink * 100, icon.inkRest * 100);
    }
    const brass::desktop::TextLook words =
        text ? brass::desktop::TextIn(shot.rgb.get(), shot.width, shot.height, textBox[0], textBox[1],
                                      textBox[2], textBox[3])
             : brass::desktop::TextLook{};
    const bool textOk = !text || words.Reads();
    if (text)
        std::printf("%s: the box %s (contrast %.0f%%, rows crossed by strokes %.0f%%)\n", path,
                    textOk ? "reads as words" : "HOLDS NO WORDS", words.contrast * 100,
                    words.strokeRows * 100);
    bool darkOk = true;
    if (dayPath) {
        Image day;
        if (!Load(dayPath, day)) return 2;
        const double night = brass::desktop::ViewBrightness(shot.rgb.get(), shot.width, shot.height);
        const double lit = brass::desktop::ViewBrightness(day.rgb.get(), day.width, day.height);
        darkOk = night <= lit * brass::desktop::kNightBrightnessShare;
        std::printf(
            "%s: the view %s than %s (brightness %.0f%% against %.0f%%, at most %.0f%% of it wanted)\n", path,
            darkOk ? "darker" : "NOT DARKER", dayPath, night * 100, lit * 100,
            brass::desktop::kNightBrightnessShare * 100);
    }
    if (toolName)
        std::printf("%s: the %s %s (%.1f%% of the bottom right in its colours)\n", path, toolName,
                    toolOk ? "in hand" : "NOT IN HAND", toolInk * 100);
    if (label)
        std::printf("%s: the label behind the wall %s (%.1f%% ink)\n", path, labelHidden ? "hidden" : "DRAWN",
                    ink * 100);
    std::printf("%s: venue %s, HUD %s, tablet %s, panels %s, stick %s (%s)\n", path,
                v.venue ? "drawn" : "MISSING", v.hud ? "drawn" : "MISSING", v.tablet ? "open" : "not open",
                !v.tablet        ? "-"
                : v.opaquePanels ? "opaque"
                                 : "SEE-THROUGH",
                v.stick ? "DRAWN" : "not drawn", v.detail.c_str());
    // Without touch the shots never show the on-screen stick, with --stick they must; an open tablet is
    // opaque.
    // An open tablet lies over the stick's place: an empty stretch of its screen is no stick.
    const bool stickOk = stick ? v.stick : touch || (tablet && v.tablet) || !v.stick;
    if (tablet) return v.hud && v.tablet && v.opaquePanels && stickOk && labelHidden && pictureOk ? 0 : 1;
    return v.venue && v.hud && stickOk && labelHidden && toolOk && pictureOk && textOk && darkOk ? 0 : 1;
}
