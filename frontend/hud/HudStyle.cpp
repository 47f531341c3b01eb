/*
 * Builds the HUD's shapes out of ImGui draw list primitives, in window pixels with y down. Later
 * calls paint over earlier ones, so the order inside each function is part of the look: shadow
 * before box, band before rim, track before arc. The drawing functions take all their geometry and
 * colours as arguments and keep nothing between frames. The touch flag and the stick hold are the
 * only lasting state here, and DrawStick does not read that hold itself: its caller passes one in.
 */
#include "frontend/hud/HudStyle.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace brass::desktop {
namespace {

using bh::Vec2;

// Both last until the next setter call and have no lock, so setters and readers belong on one
// thread.
bool touchSeen = false;
StickHold stickHold;

// The fade multiplies the colour's own alpha before clamping: 0.5 drawn at a fade of 0.5 comes out
// at 0.25.
ImU32 Col(bh::Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                                 std::clamp(c.b, 0.f, 1.f),
                                                 std::clamp(c.a * alpha, 0.f, 1.f)));
}

// Alpha is blended along with the channels and t is not clamped, so callers that need a particular
// alpha set it afterwards.
bh::Color Mix(bh::Color a, bh::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct NameGlyph {
    const char* name;
    ButtonGlyph glyph;
};
// Names are compared whole and case-sensitively, so renaming a button object without changing its
// entry here loses its glyph.
constexpr NameGlyph kGlyphs[] = {
    {"TabletButton", ButtonGlyph::Tablet},       {"pauseButton", ButtonGlyph::Pause},
    {"DailyMissionsButton", ButtonGlyph::Tasks}, {"AchievementsButton", ButtonGlyph::Trophy},
    {"SprintButton", ButtonGlyph::Sprint},       {"ChristmasButton", ButtonGlyph::Snow},
    {"ToolsButton", ButtonGlyph::Tools},         {"LeaveCounter", ButtonGlyph::Leave},
    {"ZoomButton", ButtonGlyph::ZoomIn},         {"UnZoomButton", ButtonGlyph::ZoomOut},
    {"DropButton", ButtonGlyph::Drop},
};

}  // namespace

ButtonGlyph ButtonGlyphFor(std::string_view name) {
    for (const NameGlyph& g : kGlyphs)
        if (name == g.name) return g.glyph;
    return ButtonGlyph::None;
}

void DrawButtonGlyph(ImDrawList& list, ButtonGlyph glyph, Vec2 min, Vec2 max, bh::Color ink, float alpha) {
    const Vec2 size = max - min;
    const float s = std::min(size.x, size.y);
    // The size test also stops an inverted box, whose shorter side is negative.
    if (s <= 2.f || glyph == ButtonGlyph::None) return;
    const Vec2 c = (min + max) * 0.5f;
    const ImU32 col = Col(ink, alpha);
    // Strokes are 9% of the shorter side, 3.6 pixels for a side of 40; below a side of about 17
    // the 1.5 pixel floor takes over.
    const float line = std::max(1.5f, s * 0.09f);
    // Maps offsets from the box's centre, in shares of its shorter side, to window pixels, so a
    // glyph stays undistorted in an oblong box. In a 40 by 60 box, P(-0.32f, -0.45f) lies 12.8
    // pixels left of the centre and 18 above it; offsets within 0.5 stay inside the box.
    const auto P = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
    switch (glyph) {
        case ButtonGlyph::None:
            break;
        case ButtonGlyph::Tablet:
            list.AddRect(P(-0.32f, -0.45f), P(0.32f, 0.45f), col, s * 0.08f, 0, line);
            list.AddRectFilled(P(-0.2f, -0.3f), P(0.2f, 0.22f), col, s * 0.02f);
            list.AddCircleFilled(P(0.f, 0.34f), s * 0.05f, col, 12);
            break;
        case ButtonGlyph::Pause:
            list.AddRectFilled(P(-0.3f, -0.38f), P(-0.08f, 0.38f), col, s * 0.04f);
            list.AddRectFilled(P(0.08f, -0.38f), P(0.3f, 0.38f), col, s * 0.04f);
            break;
        case ButtonGlyph::Tasks:
            for (int i = 0; i < 3; ++i) {
                // Three rows at -0.3, 0 and 0.3, each a tick followed by a bar.
                const float y = -0.3f + 0.3f * static_cast<float>(i);
                list.AddPolyline(
                    std::array<ImVec2, 3>{P(-0.42f, y), P(-0.32f, y + 0.1f), P(-0.16f, y - 0.1f)}.data(), 3,
                    col, 0, line * 0.8f);
                list.AddRectFilled(P(-0.06f, y - 0.05f), P(0.42f, y + 0.05f), col, s * 0.03f);
            }
            break;
        case ButtonGlyph::Trophy:
            list.AddRectFilled(P(-0.28f, -0.42f), P(0.28f, -0.05f), col, s * 0.14f,
                               ImDrawFlags_RoundCornersBottom);
            list.AddCircle(P(-0.3f, -0.25f), s * 0.12f, col, 12, line * 0.7f);
            list.AddCircle(P(0.3f, -0.25f), s * 0.12f, col, 12, line * 0.7f);
            list.AddRectFilled(P(-0.06f, -0.06f), P(0.06f, 0.22f), col);
            list.AddRectFilled(P(-0.25f, 0.22f), P(0.25f, 0.36f), col, s * 0.03f);
            break;
        case ButtonGlyph::Sprint:
            // A lightning bolt, in two strokes.
            list.AddTriangleFilled(P(0.12f, -0.46f), P(-0.26f, 0.08f), P(0.06f, 0.04f), col);
            list.AddTriangleFilled(P(-0.06f, -0.04f), P(0.26f, -0.08f), P(-0.12f, 0.46f), col);
            break;
        case ButtonGlyph::Snow:
            // The holiday decoration: a fir tree in three tiers on its trunk, a star on top, baubles on it.
            for (int i = 0; i < 3; ++i) {
                // Tiers start at -0.34, -0.16 and 0.02 and are 0.26 tall, so each overlaps the
                // next by 0.08 while the half width grows from 0.2 to 0.36.
                const float top = -0.34f + 0.18f * static_cast<float>(i),
                            half = 0.2f + 0.08f * static_cast<float>(i);
                list.AddTriangleFilled(P(0.f, top), P(-half, top + 0.26f), P(half, top + 0.26f), col);
            }
            list.AddRectFilled(P(-0.06f, 0.3f), P(0.06f, 0.42f), col);
            {
                // The star and the baubles keep their own colours whatever the ink, but still
                // follow the fade.
                const ImU32 bright = Col(bh::Color{1.f, 0.95f, 0.7f, 1.f}, alpha);
                std::array<ImVec2, 10> star;
                for (int i = 0; i < 10; ++i) {
                    // Ten points 36 degrees apart, starting straight up, with even ones on the
                    // outer radius and odd ones on the inner. The top point reaches -0.36 - 0.14 =
                    // -0.5, the very edge of the glyph's square.
                    const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.f;
                    const float r = i % 2 ? 0.06f : 0.14f;
                    star[static_cast<std::size_t>(i)] = P(std::cos(a) * r, -0.36f + std::sin(a) * r);
                }
                // A star is not convex: a fan from its middle.
                for (int i = 0; i < 10; ++i)
                    list.AddTriangleFilled(P(0.f, -0.36f), star[static_cast<std::size_t>(i)],
                                           star[static_cast<std::size_t>((i + 1) % 10)], bright);
                const ImU32 bauble = Col(bh::Color{0.86f, 0.16f, 0.14f, 1.f}, alpha);
                for (const ImVec2 at : {P(-0.12f, -0.02f), P(0.1f, 0.1f), P(-0.18f, 0.24f), P(0.2f, 0.26f)})
                    list.AddCircleFilled(at, s * 0.045f, bauble, 10);
            }
            break;
        case ButtonGlyph::Tools:
            // A wrench: a handle and an open ring at its head.
            list.AddLine(P(-0.32f, 0.32f), P(0.12f, -0.12f), col, line * 1.6f);
            list.AddCircle(P(0.2f, -0.2f), s * 0.17f, col, 14, line * 1.2f);
            break;
        case ButtonGlyph::Leave:
            list.AddRect(P(-0.4f, -0.4f), P(0.05f, 0.4f), col, s * 0.04f, 0, line);
            list.AddLine(P(-0.12f, 0.f), P(0.42f, 0.f), col, line);
            list.AddTriangleFilled(P(0.46f, 0.f), P(0.26f, -0.16f), P(0.26f, 0.16f), col);
            break;
        case ButtonGlyph::ZoomIn:
        case ButtonGlyph::ZoomOut:
            // Both zoom glyphs share the lens, handle and horizontal bar; the upright bar added
            // for ZoomIn crosses at the lens's centre, turning the minus into a plus.
            list.AddCircle(P(-0.08f, -0.08f), s * 0.28f, col, 20, line);
            list.AddLine(P(0.13f, 0.13f), P(0.4f, 0.4f), col, line * 1.4f);
            list.AddLine(P(-0.22f, -0.08f), P(0.06f, -0.08f), col, line * 0.8f);
            if (glyph == ButtonGlyph::ZoomIn)
                list.AddLine(P(-0.08f, -0.22f), P(-0.08f, 0.06f), col, line * 0.8f);
            break;
        case ButtonGlyph::Drop:
            list.AddLine(P(0.f, -0.4f), P(0.f, 0.15f), col, line * 1.2f);
            list.AddTriangleFilled(P(0.f, 0.42f), P(-0.25f, 0.1f), P(0.25f, 0.1f), col);
            break;
    }
}

bh::Color OpaquePanelColour(bh::Color c) {
    if (c.a <= 0.f || c.a < kScrimAlpha) return c;
    bh::Color out = Mix(kPanelBase, c, c.a);
    out.a = 1.f;
    return out;
}

void DrawPanel(ImDrawList& list, Vec2 min, Vec2 max, bh::Color fill, float rounding, float scale, float alpha,
               bool shadow) {
    if (shadow) {
        // A soft shadow: a few widening, fainter layers, a little below the box.
        const float spread = std::max(2.f, 10.f * scale);
        // At scale 1 the spread is 10, so the widest layer reaches 5 pixels past each side and 12
        // below, while its top starts 2 pixels under the box's top. The layers overlap, which
        // makes the shadow darkest near the box, and fill.a fades it along with a see-through
        // panel.
        for (int i = 3; i >= 1; --i) {
            const float g = spread * static_cast<float>(i) / 3.f;
            list.AddRectFilled(ImVec2(min.x - g * 0.5f, min.y - g * 0.2f + spread * 0.4f),
                               ImVec2(max.x + g * 0.5f, max.y + g * 0.8f + spread * 0.4f),
                               Col({0.f, 0.f, 0.f, 0.12f}, alpha * fill.a), rounding + g);
        }
    }
    list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), Col(fill, alpha), rounding);
}

void DrawButtonFace(ImDrawList& list, Vec2 min, Vec2 max, bh::Color fill, float rounding, float scale,
                    float alpha) {
    // DrawPanel uses scale only for the shadow's spread, so the 0.6 tightens the shadow and leaves
    // the face's size alone.
    DrawPanel(list, min, max, fill, rounding, scale * 0.6f, alpha, true);
    // Lit from above: a lighter band over the top half.
    const float h = max.y - min.y;
    // Alpha is taken from the fill again because mixing towards white would also raise a
    // see-through fill's alpha.
    const bh::Color light = Mix(fill, bh::Color::White(), 0.22f).WithAlpha(fill.a * 0.9f);
    list.AddRectFilled(ImVec2(min.x + 1.f, min.y + 1.f), ImVec2(max.x - 1.f, min.y + h * 0.48f),
                       Col(light, alpha), rounding, ImDrawFlags_RoundCornersTop);
    // Drawn last so that the rim covers the edges of the face and of the light band.
    const bh::Color rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
    list.AddRect(ImVec2(min.x, min.y), ImVec2(max.x, max.y), Col(rim, alpha), rounding, 0,
                 std::max(1.f, 2.f * scale));
}

void SetTouchSeen(bool seen) { touchSeen = seen; }
bool TouchSeen() { return touchSeen; }

void SetStickHold(const StickHold& hold) { stickHold = hold; }
StickHold CurrentStickHold() { return stickHold; }

void DrawStick(ImDrawList& list, const ScreenRect& rest, const StickHold& hold, bh::Color baseColour,
               float alpha) {
    const Vec2 size = rest.Size();
    const Vec2 base = hold.held ? hold.base : (rest.min + rest.max) * 0.5f;
    const Vec2 knob = hold.held ? hold.knob : base;
    // At rest the radius comes from the box: 200 by 160 gives 80, and a knob of 33.6. While held,
    // the box is ignored and the knob is drawn exactly where the hold says, so keeping it within
    // reach is up to whoever fills the StickHold.
    const float r = hold.held ? hold.reach : std::min(size.x, size.y) * 0.5f;
    // Written as a negation so that a NaN radius is turned away as well as zero or less.
    if (!(r > 0.f)) return;
    // The disc the knob moves in, with a light rim; the knob lighter, and brighter while a finger holds it.
    const ImVec2 b(base.x, base.y), k(knob.x, knob.y);
    list.AddCircleFilled(b, r, Col(baseColour, alpha), 48);
    list.AddCircle(b, r, Col({1.f, 1.f, 1.f, 0.55f}, alpha), 48, std::max(1.5f, r * 0.04f));
    const bh::Color knobColour{1.f, 1.f, 1.f, hold.held ? 0.8f : 0.5f};
    list.AddCircleFilled(k, r * kStickKnobShare, Col(knobColour, alpha), 32);
    list.AddCircle(k, r * kStickKnobShare, Col({0.f, 0.f, 0.f, 0.35f}, alpha), 32, std::max(1.f, r * 0.03f));
}

// Half the time, 0.4 seconds, gives 0.5, and from 0.8 seconds on it stays at 1; zero, negative and
// NaN times give 0.
float HoldRingShare(float heldSeconds) {
    if (!(heldSeconds > 0.f)) return 0.f;
    return std::min(heldSeconds / kHoldRingSeconds, 1.f);
}

void DrawHoldRing(ImDrawList& list, bh::Vec2 min, bh::Vec2 max, float share, float scale, float alpha) {
    if (share <= 0.f) return;
    const bh::Vec2 centre = (min + max) * 0.5f;
    // The ring lies outside the face's shorter side by 7 canvas pixels, scaled to the window.
    const float radius = 0.5f * std::min(max.x - min.x, max.y - min.y) + 7.f * scale;
    const float thickness = std::max(2.f, 6.f * scale);
    // With y down, angle 0 points right and angles grow clockwise, so a quarter turn back is the
    // top; a share of 0.25 ends at three o'clock.
    constexpr float kTop = -1.5707963f, kTurn = 6.2831853f;
    // The track, then the hold so far in the accent's light; a full ring breathes.
    list.PathArcTo({centre.x, centre.y}, radius, 0.f, kTurn, 40);
    // PathStroke also empties the path, so the arc below starts afresh. GetColorU32 applies
    // ImGui's style alpha on top of the fade, which Col does not.
    list.PathStroke(ImGui::GetColorU32(ImVec4(0.f, 0.f, 0.f, 0.35f * alpha)), ImDrawFlags_Closed, thickness);
    // Once full, the brightness swings between 0.5 and 1 about once a second.
    const float glow =
        share >= 1.f ? 0.75f + 0.25f * std::sin(static_cast<float>(ImGui::GetTime()) * 6.f) : 1.f;
    // Segments shrink with the share, but at least four keep a short arc round: a share of 0.05
    // would otherwise get two.
    list.PathArcTo({centre.x, centre.y}, radius, kTop, kTop + kTurn * share,
                   std::max(4, static_cast<int>(40 * share)));
    list.PathStroke(ImGui::GetColorU32(ImVec4(1.f, 0.85f, 0.3f, alpha * glow)), 0, thickness);
}

}  // namespace brass::desktop
