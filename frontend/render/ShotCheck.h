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
//   the tablet's panels are opaque: its frame's two sides are exactly one colour (a see-through panel lets
//   the hall's shades through and is not)
//   the on-screen stick is drawn: its disc (bottom left, 60 to 420 reference pixels in from the left and
//   up from the bottom, scaled by the height as the player's canvas is), round the knob in its middle, is one
//   flat colour over most of it; a desktop with no touch shows the hall there
#include <string>

namespace brass::desktop {

struct ShotVerdict {
    bool venue = false;
    bool hud = false;
    bool tablet = false;
    bool opaquePanels = false;  ///< the tablet's frame is one exact colour on both sides
    bool stick = false;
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
/// A label's place on a staged shot: the share [0, 1] of the pixels in the box [x0, x1) x [y0, y1) (pixels of
/// a 1280x720 picture, scaled to this one) that carry the stations' price labels' yellow ink, so a shot can
/// show that a label behind a wall is not drawn.
double LabelInkShare(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1);
/// Above this share the label is drawn.
inline constexpr double kLabelInkDrawn = 0.02;

/// A card's icon on a staged shot, in the box [x0, x1) x [y0, y1) (pixels of a 1280x720 picture, scaled to
/// this one), its colours counted at 16 levels a channel: the share [0, 1] of the commonest colour, and of
/// all but the two commonest. A letter on a tile is mostly the tile; a card with no icon is its own one or
/// two shades; a station drawn from its model, each face lit apart, is many colours over the card.
///
/// A thin thing (a broom, a bottle) on a plain card leaves most of the box the card's colour: then what
/// tells it is its ink, the pixels not of the card's colour: a glyph's ink is its tile and its letter, a
/// drawn thing's is many shades, well beyond its two commonest.
struct CardPicture {
    double commonest = 0.0;
    double rest = 0.0;
    double ink = 0.0;      ///< [0, 1] of the box, not of its commonest colour
    double inkRest = 0.0;  ///< [0, 1] of the ink, beyond its two commonest colours
    /// A picture, not a glyph or nothing.
    bool Shown() const { return (commonest < 0.65 && rest >= 0.2) || (ink >= 0.04 && inkRest >= 0.25); }
};
CardPicture CardPictureIn(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1);

/// The tools held in view, each told by the colours of its model: the broom's straw, the spray can's blue
/// paint, the spanner's bright steel.
enum class HeldTool { Broom, Spray, Wrench };
/// The share [0, 1] of the pixels of the view's bottom right, where the right hand holds a tool, that
/// carry the colours of `tool`.
double ToolInkShare(const unsigned char* rgb, int width, int height, HeldTool tool);
/// Above this share the tool is in hand.
inline constexpr double kToolInkHeld = 0.01;

/// The mean brightness [0, 1] of the view under the HUD's top row (the lower 60 % of the picture): the hall
/// as lit at that hour.
double ViewBrightness(const unsigned char* rgb, int width, int height);
/// A night's view is at most this share of the same hall's brightness by day.
inline constexpr double kNightBrightnessShare = 0.8;

/// Whether the box [x0, x1) x [y0, y1) (pixels of a 1280x720 picture, scaled to this one) reads as words:
/// strokes that stand out from the face they are on (the brightness between its darkest and lightest 5 %
/// of pixels) and cross the box's rows again and again (the rows crossed by four or more strokes' edges).
struct TextLook {
    double contrast = 0.0;    ///< [0, 1]
    double strokeRows = 0.0;  ///< [0, 1] share of the rows
    bool Reads() const { return contrast >= 0.3 && strokeRows >= 0.25; }
};
TextLook TextIn(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1);

}  // namespace brass::desktop
