/*
 * Computes small RGBA images texel by texel from formulas, and maps material ids to them.
 * MakeTexture walks the image, hands each texel's u and v to the painter for the requested kind,
 * and turns the colour it returns into bytes. The painters keep no state, so a texel depends on
 * its position and kind alone and can be computed in any order. The surface painters build on
 * Lattice, Noise and Fbm, which repeat after a whole number of cells so that opposite edges join.
 * TextureFor is a separate lookup that yields the kind together with how it is to be laid on an
 * object.
 */
#include "frontend/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brass::desktop {

namespace {

constexpr int N = kTextureSize;
constexpr float kTau = 6.2831853f;

// White by default, which the painters rely on when they scale a plain Rgb{} to get a grey.
struct Rgb {
    float r = 1.f, g = 1.f, b = 1.f;
};
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A value in [0, 1) for a lattice point, the same for every point `period` apart.
float Lattice(int x, int y, int period, unsigned seed) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 with a
    // period of 4 gives -1, then 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // The mixing is done in unsigned arithmetic because these products overflow, which wraps for
    // unsigned but is undefined for int.
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 16 bits are kept, so the largest result is 65535 / 65536, just below 1.
    return static_cast<float>(h & 0xffffu) / 65536.f;
}

// Smooth noise over the texture, `across` lattice cells along u and `up` along v, repeating with it.
float Noise(float u, float v, int across, int up, unsigned seed) {
    const float x = u * static_cast<float>(across), y = v * static_cast<float>(up);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the position within the cell so the slope is zero at the lattice points; plain linear
    // blending would show the cell edges as creases.
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const auto at = [&](int i, int j) {
        // Wraps each direction by its own cell count: with 8 cells across, the right neighbour of
        // cell 7 is cell 0. The period passed on is at least as large as either count, so Lattice
        // does not wrap a second time.
        return Lattice(((i % across) + across) % across, ((j % up) + up) % up, across * up, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Blends along u on the lower and the upper row, then between the two rows along v.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
float Noise(float u, float v, int cells, unsigned seed) { return Noise(u, v, cells, cells, seed); }

// Adds four layers of noise, each with twice the cells and half the weight of the one before. The
// weights 0.5, 0.25, 0.125 and 0.0625 sum to 0.9375, and dividing by that brings the result back
// to the range of a single layer. Whole cell counts stay whole when doubled, so the sum still
// repeats.
float Fbm(float u, float v, int cells, unsigned seed) {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    for (int o = 0; o < 4; ++o, cells *= 2, weight *= 0.5f) {
        sum += weight * Noise(u, v, cells, seed + static_cast<unsigned>(o));
        total += weight;
    }
    return sum / total;
}

// An eased step from 0 at edge0 to 1 at edge1. The edges may be given in falling order, which
// reverses the step: with 0.2 and 0, an x of 0 gives 1 and an x of 0.2 gives 0. They must not be
// equal, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Surfaces: a brightness around 1 that shades the material's colour.
Rgb TilesAt(float u, float v) {
    constexpr int kTiles = 4;
    const float x = u * kTiles, y = v * kTiles;
    const float gx = x - std::floor(x), gy = y - std::floor(y);
    // The larger of g and 1 - g runs from 0.5 in the middle of a tile to 1 at either edge, so one
    // step covers both sides. A tile is 32 texels wide: the outermost texel centre gives 0.984,
    // full grout, and the next gives 0.953, partly grout.
    const float grout = std::max(Smooth(0.93f, 0.97f, std::max(gx, 1.f - gx) * 1.f),
                                 Smooth(0.93f, 0.97f, std::max(gy, 1.f - gy)));
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // The lattice value is constant within a tile and shifts its overall brightness; the noise
    // adds mottling of at most 0.02 either way.
    const float shade = 0.97f + 0.08f * Lattice(cx, cy, kTiles, 7u) + 0.04f * (Fbm(u, v, 16, 3u) - 0.5f);
    const float k = shade * (1.f - 0.35f * grout);
    return Rgb{1.02f, 1.f, 0.97f} * k;
}

Rgb WoodAt(float u, float v) {
    constexpr int kPlanks = 4;
    const float y = v * kPlanks;
    const int plank = static_cast<int>(std::floor(y));
    const float across = y - static_cast<float>(plank);
    // Each plank starts its grain somewhere else; the grain runs along u, wavering.
    const float offset = Lattice(plank, 0, kPlanks, 11u);
    // Adding the offset can push u past 1, which the noise accepts because it repeats, so the
    // plank still joins itself end to end.
    const float waver = 0.6f * Fbm(u + offset, v, 4, 5u);
    // Five bands across the plank, bent by the waver: it reaches at most 0.6, which shifts the
    // bands by up to 3.6 turns.
    const float grain = 0.5f + 0.5f * std::sin((across * 5.f + waver * 6.f + offset * 3.f) * kTau);
    const float fine = Fbm(u * 1.f, v, 32, 9u);
    const float seam = Smooth(0.9f, 0.98f, std::max(across, 1.f - across));
    const float k = (0.82f + 0.16f * grain + 0.1f * (fine - 0.5f) + 0.06f * offset) * (1.f - 0.4f * seam);
    return Rgb{1.08f, 0.98f, 0.86f} * k;
}

Rgb PaintAt(float u, float v) {
    // Both noises are centred on zero first or scaled small, which keeps the brightness between
    // about 0.90 and 1.00.
    const float k = 0.95f + 0.07f * (Fbm(u, v, 8, 21u) - 0.5f) + 0.03f * (Noise(u, v, 64, 23u) - 0.5f);
    return Rgb{} * k;
}

Rgb CarpetAt(float u, float v) {
    // With 128 cells over 128 texels each sample falls mid-cell, so every texel is the plain
    // average of its four lattice values.
    const float pile = Noise(u, v, 128, 31u);
    const float du = std::abs(std::fmod(u * 8.f, 1.f) - 0.5f), dv = std::abs(std::fmod(v * 8.f, 1.f) - 0.5f);
    // The sum du + dv is constant along a diamond around the middle of each of the 8 by 8 cells.
    // One step rises and the other falls, leaving a thin outline that is strongest from 0.46 to
    // 0.5.
    const float diamond = Smooth(0.42f, 0.46f, du + dv) * (1.f - Smooth(0.5f, 0.54f, du + dv));
    const float k = 0.82f + 0.14f * pile + 0.12f * diamond;
    return Rgb{1.f, 0.96f, 1.02f} * k;
}

Rgb MetalAt(float u, float v) {
    // Brushed along u: streaks that change fast across v and slowly along u.
    const float streak = Noise(u, v, 8, 128, 41u);
    const float k = 0.84f + 0.12f * streak + 0.06f * (Fbm(u, v, 4, 43u) - 0.5f);
    return Rgb{0.98f, 1.f, 1.03f} * k;
}

// Pictures: their own colours.
Rgb PosterAAt(float u, float v) {  // a sunburst behind a ball, a title band under it
    const float dx = u - 0.5f, dy = v - 0.6f;
    const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
    const Rgb orange{0.98f, 0.55f, 0.15f}, yellow{1.f, 0.85f, 0.25f};
    // Twelve sine periods around the circle make 24 rays of 15 degrees in alternating colours.
    Rgb c = std::sin(a * 12.f) > 0.f ? orange : yellow;
    // From here on the later tests paint over the earlier ones, so the white bar has to come after
    // the dark band that holds it.
    if (r < 0.2f) c = Mix(Rgb{0.95f, 0.2f, 0.45f}, Rgb{1.f, 0.6f, 0.7f}, Smooth(0.2f, 0.f, r) * 0.6f);
    if (v < 0.28f && v > 0.1f) c = Rgb{0.12f, 0.1f, 0.25f};
    if (v < 0.22f && v > 0.16f && u > 0.18f && u < 0.82f) c = Rgb{1.f, 1.f, 1.f};
    return c;
}

Rgb PosterBAt(float u, float v) {  // diagonal stripes and a star
    // The added 4 is a whole number of 0.25 periods, so it leaves the stripes in place while
    // keeping the argument positive for slightly negative inputs.
    const bool stripe = std::fmod(u + v + 4.f, 0.25f) < 0.125f;
    Rgb c = stripe ? Rgb{0.15f, 0.55f, 0.95f} : Rgb{0.1f, 0.35f, 0.8f};
    const float dx = u - 0.5f, dy = v - 0.55f;
    const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
    // The limit swings with the angle between 0.3 at five tips and 0.03 at the notches between
    // them; the first tip points along +u.
    if (r < 0.3f * (0.55f + 0.45f * std::cos(5.f * a))) c = Rgb{1.f, 0.9f, 0.3f};
    if (v < 0.18f) c = Rgb{0.95f, 0.25f, 0.3f};
    return c;
}

Rgb PosterCAt(float u, float v) {  // a pixel invader on a dark field, a score line over it
    static constexpr const char* kInvader[8] = {"..X...X..", "...X.X...", "..XXXXX..", ".XX.X.XX.",
                                                "XXXXXXXXX", "X.XXXXX.X", "X.X...X.X", "...XX.XX."};
    Rgb c{0.06f, 0.05f, 0.14f};
    if (std::fmod(v * 40.f, 1.f) < 0.15f) c = Rgb{0.1f, 0.09f, 0.2f};  // scanlines
    const int col = static_cast<int>(std::floor((u - 0.14f) / 0.08f));
    // Rows count down from v = 0.78 because the strings list the top row first while v grows
    // upwards.
    const int row = static_cast<int>(std::floor((0.78f - v) / 0.08f));
    // The range tests must stay ahead of the kInvader lookup: && stops at the first that fails, so
    // the array is never indexed outside its 9 columns and 8 rows.
    if (u >= 0.14f && col >= 0 && col < 9 && row >= 0 && row < 8 && v <= 0.78f && kInvader[row][col] == 'X')
        c = Rgb{0.3f, 1.f, 0.45f};
    if (v > 0.86f && v < 0.92f && u > 0.2f && u < 0.8f && std::fmod(u * 20.f, 1.f) < 0.7f)
        c = Rgb{1.f, 0.9f, 0.3f};
    return c;
}

// The venue's name in a 5 by 7 letter grid, drawn for a face four times as wide as it is high.
bool LogoInk(float u, float v) {
    static constexpr const char* kB[7] = {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."};
    static constexpr const char* kR[7] = {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"};
    static constexpr const char* kA[7] = {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
    static constexpr const char* kS[7] = {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."};
    static constexpr const char* kH[7] = {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
    static constexpr const char* kL[7] = {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"};
    static constexpr const char* const* kWord[9] = {kB, kR, kA, kS, kS, kH, kA, kL, kL};
    constexpr int kCells = 9 * 6 - 1;  // five columns a letter and one between
    constexpr float kLeft = 0.06f, kWidth = 0.88f;
    const float cell = kWidth / kCells;
    // On a 4:1 face a step in u is four times as long as the same step in v, hence the factor 4.
    // The word takes about 0.465 of the height.
    const float height = cell * 4.f * 7.f;  // square letter cells on a 4:1 face
    const float bottom = 0.5f - height * 0.5f;
    if (u < kLeft || u >= kLeft + kWidth || v < bottom || v >= bottom + height) return false;
    // Each letter spans six columns, the sixth being the gap. At u = 0.5 this gives column 26,
    // which is letter 4, column 2.
    const int c = static_cast<int>((u - kLeft) / cell);
    const int r = 6 - static_cast<int>((v - bottom) / (height / 7.f));
    // Also catches a row or column that rounding pushes just past the end: column 53 would count
    // as a gap, and row -1 is rejected.
    if (c % 6 == 5 || r < 0 || r > 6) return false;
    return kWord[c / 6][r][c % 6] == 'X';
}

Rgb LogoAt(float u, float v) {
    // Brass: a warm plate, brighter towards the top, with a dark rim.
    const Rgb brass = Mix(Rgb{0.62f, 0.42f, 0.12f}, Rgb{0.98f, 0.8f, 0.38f}, v);
    // The two thresholds differ because u and v cover different lengths on the wide face.
    const float rim = std::max(Smooth(0.94f, 0.97f, std::abs(u - 0.5f) * 2.f),
                               Smooth(0.84f, 0.9f, std::abs(v - 0.5f) * 2.f));
    Rgb c = Mix(brass, Rgb{0.25f, 0.13f, 0.05f}, rim);
    if (LogoInk(u, v)) c = Rgb{0.16f, 0.07f, 0.1f};
    // The drop shadow of the letters, down and to the right.
    else if (LogoInk(u - 0.006f, v + 0.02f))
        c = c * 0.7f;
    return c;
}

Rgb WindowAt(float u, float v) {
    // A frame with a cross bar; the glass a touch darker low down, with a glint across it.
    const float frame = 0.06f, bar = 0.025f;
    if (u < frame || u > 1.f - frame || v < frame || v > 1.f - frame)
        return Rgb{0.22f, 0.2f, 0.2f} * (1.f / 0.95f);
    if (std::abs(u - 0.5f) < bar || std::abs(v - 0.55f) < bar) return Rgb{0.3f, 0.28f, 0.27f} * (1.f / 0.95f);
    // The glint follows a slanted line, from u = 0.15 at the bottom to u = 0.75 at the top, and
    // fades out within 0.05 to either side.
    const float glint = Smooth(0.05f, 0.f, std::abs(u - v * 0.6f - 0.15f)) * 0.25f;
    return Rgb{} * (0.82f + 0.18f * v + glint);
}

std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::clamp(x, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

std::optional<TextureUse> TextureFor(std::string_view id) {
    struct Named {
        std::string_view id;
        TextureUse use;
    };
    static constexpr Named kNamed[] = {
        {"surface/tiles", {TextureKind::Tiles, 2.f, false}},
        {"surface/wood", {TextureKind::Wood, 1.2f, false}},
        {"surface/paint", {TextureKind::Paint, 3.f, false}},
        {"surface/carpet", {TextureKind::Carpet, 1.5f, false}},
        {"surface/metal", {TextureKind::Metal, 1.f, false}},
        {"poster/0", {TextureKind::PosterA, 0.f, false}},
        {"poster/1", {TextureKind::PosterB, 0.f, false}},
        {"poster/2", {TextureKind::PosterC, 0.f, false}},
        {"logo/venue", {TextureKind::Logo, 0.f, false}},
        {"surface/window", {TextureKind::Window, 0.f, true}},
    };
    // Ids must match in full, and an empty result tells the caller that the id names none of these
    // images.
    for (const Named& n : kNamed)
        if (n.id == id) return n.use;
    return std::nullopt;
}

std::vector<std::uint8_t> MakeTexture(TextureKind kind) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(N) * N * 4);
    // Sampled at texel centres, so a surface's last column meets its first.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // For 128 texels u and v run from about 0.004 to 0.996, so the painters are never
            // sampled at exactly 0 or 1.
            const float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
            // Stays white if the kind matches none of the cases.
            Rgb c;
            switch (kind) {
                case TextureKind::Tiles:
                    c = TilesAt(u, v);
                    break;
                case TextureKind::Wood:
                    c = WoodAt(u, v);
                    break;
                case TextureKind::Paint:
                    c = PaintAt(u, v);
                    break;
                case TextureKind::Carpet:
                    c = CarpetAt(u, v);
                    break;
                case TextureKind::Metal:
                    c = MetalAt(u, v);
                    break;
                case TextureKind::PosterA:
                    c = PosterAAt(u, v);
                    break;
                case TextureKind::PosterB:
                    c = PosterBAt(u, v);
                    break;
                case TextureKind::PosterC:
                    c = PosterCAt(u, v);
                    break;
                case TextureKind::Logo:
                    c = LogoAt(u, v);
                    break;
                case TextureKind::Window:
                    c = WindowAt(u, v);
                    break;
            }
            // Stored at 0.95 of their brightness: a surface's texels may go a little over 1.
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * N + static_cast<std::size_t>(x)) * 4];
            p[0] = Byte(c.r * 0.95f);
            p[1] = Byte(c.g * 0.95f);
            p[2] = Byte(c.b * 0.95f);
            p[3] = 255;
        }
    return out;
}

}  // namespace brass::desktop
