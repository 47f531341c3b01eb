/*
 * Judges screenshots by counting pixels of known colours in known places, without any reference
 * picture. CheckShot locates the HUD, the tablet and the stick from a 1920x1080 layout, while the
 * label, card and text measures take boxes on a 1280x720 picture and scale each axis by itself.
 * The measures return shares from 0 to 1, to be compared with the limits in the header. The
 * functions keep no state between calls, and each answers a missing picture with zeros or a failed
 * verdict.
 */
#include "frontend/render/ShotCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brass::desktop {
namespace {

// Packs the pixel as 0xRRGGBB, which the counting maps use as their key. There is no bounds check:
// a negative x or y would wrap in the unsigned index, so callers clip first.
std::uint32_t Pixel(const unsigned char* rgb, int width, int x, int y) {
    const unsigned char* p = rgb + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255, and (255, 213,
// 74) gives 209712 / 1000 = 209.
int Luma(std::uint32_t c) {
    return (299 * static_cast<int>(c >> 16) + 587 * static_cast<int>((c >> 8) & 0xff) +
            114 * static_cast<int>(c & 0xff)) /
           1000;
}

// The bounds on green keep out reds and yellows, the one on blue keeps out white and grey: (255,
// 150, 40) passes, (255, 230, 40) does not.
bool Orange(std::uint32_t c) {
    const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xff),
              b = static_cast<int>(c & 0xff);
    return r >= 180 && g >= 100 && g <= 200 && b <= 100 && r - b >= 120;
}

// The share of the commonest colour down column `x` from `y0` to `y1`, and that colour.
double FlatShare(const unsigned char* rgb, int width, int height, int x, int y0, int y1,
                 std::uint32_t& colour) {
    // Rows are clipped to the picture, but a column outside it counts nothing: the share is then 0
    // and `colour` keeps the caller's value. A narrow, tall window can put the tablet's frame out
    // there.
    std::unordered_map<std::uint32_t, long> counts;
    long all = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y, ++all)
        if (x >= 0 && x < width) ++counts[Pixel(rgb, width, x, y)];
    if (counts.empty() || all == 0) return 0.0;
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    colour = mode->first;
    return static_cast<double>(mode->second) / static_cast<double>(all);
}

}  // namespace

ShotVerdict CheckShot(const unsigned char* rgb, int width, int height) {
    ShotVerdict v;
    // The least height also gives each third of the picture some rows, so the division by `all`
    // below is never by zero.
    if (!rgb || width < 16 || height < 16) {
        v.detail = "no picture";
        return v;
    }
    std::unordered_map<std::uint32_t, long> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ++counts[Pixel(rgb, width, x, y)];
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const double total = static_cast<double>(width) * height;
    const double modeShare = static_cast<double>(mode->second) / total;
    double worstBand = 1.0;
    // The sky may be one flat colour; the walls and the floor fill the lower two thirds.
    for (int band = 1; band < 3; ++band) {
        long other = 0, all = 0;
        // Multiplying before dividing makes the bands meet without a gap and the last one end
        // exactly at the bottom: a height of 1080 gives rows 360 to 720 and 720 to 1080.
        for (int y = band * height / 3; y < (band + 1) * height / 3; ++y)
            for (int x = 0; x < width; ++x, ++all) other += Pixel(rgb, width, x, y) != mode->first;
        worstBand = std::min(worstBand, static_cast<double>(other) / static_cast<double>(all));
    }
    // The emptier band decides, so a drawn floor cannot make up for missing walls.
    v.venue = modeShare < 0.5 && worstBand > 0.5;

    // The HUD's canvases match the 1920x1080 reference half by width, half by height.
    const double scale = std::sqrt(width / 1920.0 * (height / 1080.0));
    // At 1280x720 the scale is 2/3, so the box runs from 26 to 266 across and from 26 to 93 down.
    const int x0 = static_cast<int>(40 * scale), x1 = static_cast<int>(400 * scale);
    const int y0 = static_cast<int>(40 * scale), y1 = static_cast<int>(140 * scale);
    long bright = 0, dark = 0, region = 0;
    for (int y = y0; y < y1 && y < height; ++y)
        for (int x = x0; x < x1 && x < width; ++x, ++region) {
            const int l = Luma(Pixel(rgb, width, x, y));
            // Brightness from 120 to 200 counts as neither, so the two shares need not add up to
            // 1.
            bright += l > 200;
            dark += l < 120;
        }
    const double brightShare = region ? static_cast<double>(bright) / static_cast<double>(region) : 0.0;
    const double darkShare = region ? static_cast<double>(dark) / static_cast<double>(region) : 0.0;
    // Text is thin, so one bright pixel in a hundred is enough, but the dark face behind it has to
    // fill over 30% of the box; an all-white box fails on that.
    v.hud = brightShare > 0.01 && darkShare > 0.3;

    // The tablet's frame, about its centre; the panel is centred across and sits 66 pixels low.
    const double mid = height * 0.5 + 66 * scale;
    // At 1920x1080 the middle is 540 + 66 = 606, so rows 306 to 906 are sampled, in the columns
    // 960 - 852 = 108 and 960 + 852 = 1812.
    const int top = static_cast<int>(mid - 300 * scale), bottom = static_cast<int>(mid + 300 * scale);
    std::uint32_t left = 0, right = 0;
    const double leftShare =
        FlatShare(rgb, width, height, static_cast<int>(width * 0.5 - 852 * scale), top, bottom, left);
    const double rightShare =
        FlatShare(rgb, width, height, static_cast<int>(width * 0.5 + 852 * scale), top, bottom, right);
    long orange = 0, button = 0;
    for (int y = static_cast<int>(40 * scale); y < static_cast<int>(180 * scale) && y < height; ++y)
        for (int x = width - static_cast<int>(180 * scale); x < width - static_cast<int>(40 * scale);
             ++x, ++button)
            if (x >= 0) orange += Orange(Pixel(rgb, width, x, y));
    const double orangeShare = button ? static_cast<double>(orange) / static_cast<double>(button) : 0.0;
    // If both columns lie outside the picture, `left` and `right` are both still 0 and match, but
    // their shares of 0 fail the test.
    v.tablet = leftShare > 0.95 && rightShare > 0.95 && left == right && orangeShare < 0.1;
    // Over the 600 rows of a 1920x1080 picture, the looser test above lets 29 odd pixels through
    // on a side, while this one lets none: 599 / 600 is 0.9983, short of 0.999.
    v.opaquePanels = v.tablet && leftShare >= 0.999 && rightShare >= 0.999;

    // The stick's place: the share of the commonest colour of its disc round the knob (the ring between
    // half and nine tenths of its radius, inside the rim).
    std::unordered_map<std::uint32_t, long> stickCounts;
    long stickAll = 0;
    // The player's canvas is laid out by the window's height alone.
    const double byHeight = height / 1080.0;
    // At a height of 1080 the centre is at (240, 840) and the radius is 180. The loops walk the
    // square round the disc, columns 60 to 420 and rows 660 to 1020.
    const double stickR = 180 * byHeight, stickX = 240 * byHeight, stickY = height - 240 * byHeight;
    for (int y = height - static_cast<int>(420 * byHeight); y < height - static_cast<int>(60 * byHeight); ++y)
        for (int x = static_cast<int>(60 * byHeight); x < static_cast<int>(420 * byHeight) && x < width;
             ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5, and as a fraction of
            // the radius, so the same limits hold at any size. With a radius of 180 the ring runs
            // from 90 to 162 pixels out.
            const double d = std::hypot(x + 0.5 - stickX, y + 0.5 - stickY) / stickR;
            if (y >= 0 && d >= 0.5 && d <= 0.9) {
                ++stickCounts[Pixel(rgb, width, x, y)];
                ++stickAll;
            }
        }
    long stickMode = 0;
    for (const auto& [colour, n] : stickCounts) stickMode = std::max(stickMode, n);
    // A ring with no pixels inside the picture gives 0, which reads as no stick.
    const double stickShare = stickAll ? static_cast<double>(stickMode) / static_cast<double>(stickAll) : 0.0;
    v.stick = stickShare > 0.8;
    // Written whether the checks pass or fail, so a log shows how near each figure came to its
    // limit.
    v.detail = fmt::format(
        "commonest colour {:06x} covers {:.0f}%, the emptier lower third is {:.0f}% drawn; cash bar {:.1f}% "
        "bright, {:.0f}% dark; tablet frame {:.0f}% {:06x} left, {:.0f}% {:06x} right, tablet button {:.0f}% "
        "orange; stick's place {:.0f}% one colour",
        mode->first, modeShare * 100, worstBand * 100, brightShare * 100, darkShare * 100, leftShare * 100,
        left, rightShare * 100, right, orangeShare * 100, stickShare * 100);
    return v;
}

double ChangedShare(const unsigned char* before, const unsigned char* after, int width, int height,
                    int tolerance) {
    if (!before || !after || width <= 0 || height <= 0) return 0.0;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* a = before + i * 3;
        const unsigned char* b = after + i * 3;
        bool differs = false;
        // One channel is enough, and the step has to exceed the tolerance: with 24, a move from
        // 100 to 124 is no change and one to 125 is. The bytes are widened to int first so that
        // the difference can be negative.
        for (int c = 0; c < 3; ++c) differs = differs || std::abs(int{a[c]} - int{b[c]}) > tolerance;
        changed += differs;
    }
    return static_cast<double>(changed) / static_cast<double>(pixels);
}

double LabelInkShare(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1) {
    if (!rgb || width <= 0 || height <= 0) return 0.0;
    // Each axis scales alone, so on a 1920x1080 picture x from 100 to 200 becomes 150 to 300.
    // Clamping both ends leaves a box that lies wholly outside empty, and the share is then 0.
    const double sx = width / 1280.0, sy = height / 720.0;
    const int ax = std::clamp(static_cast<int>(x0 * sx), 0, width),
              bx = std::clamp(static_cast<int>(x1 * sx), 0, width);
    const int ay = std::clamp(static_cast<int>(y0 * sy), 0, height),
              by = std::clamp(static_cast<int>(y1 * sy), 0, height);
    long ink = 0, all = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // The labels' warm yellow (#FFD54A), also as it fades with distance over a darker hall.
            const int r = p[0], g = p[1], b = p[2];
            // The gaps to blue do the telling, since white and grey have none. The full ink (255,
            // 213, 74) passes, and so does the same ink at 60%, (153, 128, 44), which is close to
            // the red limit.
            if (r > 150 && g > 110 && r - b > 90 && g - b > 60 && r >= g) ++ink;
            ++all;
        }
    return all ? static_cast<double>(ink) / static_cast<double>(all) : 0.0;
}

CardPicture CardPictureIn(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1) {
    CardPicture out;
    if (!rgb || width <= 0 || height <= 0) return out;
    const double sx = width / 1280.0, sy = height / 720.0;
    const int ax = std::clamp(static_cast<int>(x0 * sx), 0, width),
              bx = std::clamp(static_cast<int>(x1 * sx), 0, width);
    const int ay = std::clamp(static_cast<int>(y0 * sy), 0, height),
              by = std::clamp(static_cast<int>(y1 * sy), 0, height);
    std::unordered_map<std::uint32_t, long> counts;
    long all = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++all) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // Keeps the top four bits of each channel, so near shades count as one colour: (255,
            // 213, 74) becomes 0xFD4.
            ++counts[(std::uint32_t{p[0]} >> 4 << 8) | (std::uint32_t{p[1]} >> 4 << 4) | (p[2] >> 4)];
        }
    if (all == 0) return out;
    long first = 0, second = 0, third = 0;
    for (const auto& entry : counts) {
        // Finds the three largest counts in one pass, whatever order the map gives them in. A
        // count equal to the largest falls through to second place, so ties are kept and not lost.
        if (entry.second > first) {
            third = second;
            second = first;
            first = entry.second;
        } else if (entry.second > second) {
            third = second;
            second = entry.second;
        } else if (entry.second > third) {
            third = entry.second;
        }
    }
    out.commonest = static_cast<double>(first) / static_cast<double>(all);
    out.rest = static_cast<double>(all - first - second) / static_cast<double>(all);
    // Counts of 90, 4, 2, 2 and 2 in 100 pixels give commonest 0.90, rest 0.06, ink 0.10 and
    // inkRest (10 - 4 - 2) / 10 = 0.40, which Shown accepts by its ink alone. A box of one colour
    // has no ink, hence the guard against dividing by zero.
    const long ink = all - first;
    out.ink = static_cast<double>(ink) / static_cast<double>(all);
    out.inkRest = ink > 0 ? static_cast<double>(ink - second - third) / static_cast<double>(ink) : 0.0;
    return out;
}

double ToolInkShare(const unsigned char* rgb, int width, int height, HeldTool tool) {
    if (!rgb || width <= 0 || height <= 0) return 0.0;
    // Where each lies in the view, in hundredths of its width and height: the broom's handle slants from the
    // corner to the head in front, the can and the spanner stand out from the bottom edge.
    struct Box {
        int x0, y0, x1, y1;
    };
    const Box box = tool == HeldTool::Broom ? Box{50, 50, 100, 100} : Box{60, 75, 85, 100};
    long ink = 0, all = 0;
    // On a 1280x720 picture the broom's box is columns 640 to 1280 and rows 360 to 720; the other
    // tools' is columns 768 to 1088 and rows 540 to 720.
    for (int y = height * box.y0 / 100; y < height * box.y1 / 100; ++y)
        for (int x = width * box.x0 / 100; x < width * box.x1 / 100; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            const int r = p[0], g = p[1], b = p[2];
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            bool is = false;
            switch (tool) {
                // Green has to reach 82% of red: (200, 170, 120) passes with 17000 against 16400,
                // while a brown such as (150, 110, 70) fails with 11000 against 12300.
                case HeldTool::Broom:
                    // Straw: a yellow, warmer than the floors' browns (whose green lags the red further).
                    is = r > 90 && r >= g && g * 100 >= r * 82 && r - b > 55 && g - b > 40;
                    break;
                case HeldTool::Spray:
                    // The can's blue paint (#3A7BD5) in light and shade.
                    is = b > 80 && b - r > 50 && b - g > 20;
                    break;
                // A small spread between the channels means grey; the outer limits drop deep
                // shadow and near white.
                case HeldTool::Wrench:
                    // Steel: grey, in light or shade, never the floors' browns (their blue lags the red).
                    is = hi - lo <= 20 && lo >= 85 && hi <= 235;
                    break;
            }
            if (is) ++ink;
            ++all;
        }
    return all ? static_cast<double>(ink) / static_cast<double>(all) : 0.0;
}

double ViewBrightness(const unsigned char* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0) return 0.0;
    double sum = 0.0;
    long all = 0;
    for (int y = height * 40 / 100; y < height; ++y)
        for (int x = 0; x < width; ++x, ++all) sum += Luma(Pixel(rgb, width, x, y));
    // Luma reaches 255 at most, so dividing by 255 for each pixel brings the mean into 0 to 1.
    return all ? sum / (255.0 * static_cast<double>(all)) : 0.0;
}

TextLook TextIn(const unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1) {
    TextLook out;
    if (!rgb || width <= 0 || height <= 0) return out;
    const double sx = width / 1280.0, sy = height / 720.0;
    const int ax = std::clamp(static_cast<int>(x0 * sx), 0, width),
              bx = std::clamp(static_cast<int>(x1 * sx), 0, width);
    const int ay = std::clamp(static_cast<int>(y0 * sy), 0, height),
              by = std::clamp(static_cast<int>(y1 * sy), 0, height);
    // An edge needs two neighbouring columns, and the percentiles below need at least one pixel to
    // index.
    if (bx - ax < 2 || by - ay < 1) return out;
    std::vector<int> lumas;
    lumas.reserve(static_cast<std::size_t>(bx - ax) * static_cast<std::size_t>(by - ay));
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) lumas.push_back(Luma(Pixel(rgb, width, x, y)));
    // Sorted as a copy, because the edge count below still needs the pixels in row order.
    std::vector<int> sorted = lumas;
    std::sort(sorted.begin(), sorted.end());
    // Taking the 5% and 95% places instead of the extremes keeps a few stray pixels from passing
    // for contrast: of 1000 pixels these are places 50 and 950.
    const int dark = sorted[sorted.size() * 5 / 100], light = sorted[sorted.size() * 95 / 100];
    out.contrast = (light - dark) / 255.0;
    // A stroke's edge: the row crosses the middle between the dark and the light.
    const int middle = (dark + light) / 2;
    int rows = 0;
    const int across = bx - ax;
    for (int r = 0; r < by - ay; ++r) {
        int edges = 0;
        for (int c = 1; c < across; ++c) {
            // Strictly above the middle, so in a box of one colour, where dark, light and middle
            // are equal, no pixel counts as light and no edge is found.
            const bool was = lumas[static_cast<std::size_t>(r * across + c - 1)] > middle;
            const bool is = lumas[static_cast<std::size_t>(r * across + c)] > middle;
            if (was != is) ++edges;
        }
        // Four edges are two strokes, each entered and left; a single bar or a border between two
        // shades gives fewer.
        if (edges >= 4) ++rows;
    }
    out.strokeRows = static_cast<double>(rows) / static_cast<double>(by - ay);
    return out;
}

}  // namespace brass::desktop
