#pragma once
// Tells whether a screenshot of the game shows the hall and the HUD, and how much of the view two screenshots
// differ in: the smoke test's and the browser test's eyes.
//   the venue is drawn: no one colour (the clear colour, when nothing is drawn) covers half the picture, and
//   the middle and bottom thirds (the walls, the floor) are mostly something else
//   the HUD is drawn: the cash bar's place (top left, 40 to 400 by 40 to 140 reference pixels of 1920x1080,
//   scaled as the HUD's canvases scale) holds bright text on something darker
//   the tablet is open: the two sides of its frame (852 reference pixels left and right of the middle, over
//   the 600 pixels about its centre, 66 below the picture's) are each one flat colour, the same on both, and
//   the HUD's orange tablet button (top right, 40 to 180 pixels in from each edge) is gone
#include <string>

namespace brass::desktop {

struct ShotVerdict {
    bool venue = false;
    bool hud = false;
    bool tablet = false;
    std::string detail;  ///< the figures behind the verdict, for the log
};

/// `rgb`: `width` x `height` pixels, 3 bytes each, rows top to bottom.
ShotVerdict CheckShot(const unsigned char* rgb, int width, int height);

/// A channel that moves by no more than this between two screenshots of the same view has not changed: the
/// renderer's dithering and a browser's colour conversion stay well inside it.
inline constexpr int kShotChangeTolerance = 24;

/// The share, 0 to 1, of the pixels of two `width` x `height` screenshots (3 bytes a pixel) that differ in
/// some channel by more than `tolerance`: how much of the view changed after a walk, a turn or a door
/// opening. 0 when either picture is missing.
double ChangedShare(const unsigned char* before, const unsigned char* after, int width, int height,
                    int tolerance = kShotChangeTolerance);

}  // namespace brass::desktop
