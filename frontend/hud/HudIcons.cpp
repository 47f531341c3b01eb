/*
 * Turns a sprite id into a picture in two steps that share no state. IconFor splits the id into
 * words and looks them up in a fixed table, falling back to a letter; DrawIcon later turns the
 * resulting Icon into shapes on an ImGui draw list. Shapes are placed as fractions of the box,
 * mostly of half its shorter side, so an icon keeps its look at different sizes. Every colour
 * passes through Col, which applies tint and alpha. Window y grows downward, which decides how the
 * arc angles read.
 */
#include "frontend/hud/HudIcons.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace brass::desktop {
namespace {

using bh::Vec2;

constexpr float kPi = 3.14159265f;

// The words of an id: runs of letters and digits, split at any other character and at a lower-to-upper case
// step ("emojiHappy" is "emoji" and "happy"), lower-cased.
std::vector<std::string> Words(std::string_view id) {
    std::vector<std::string> out;
    std::string word;
    char prev = 0;
    for (char ch : id) {
        // The character functions are undefined for negative values, and a UTF-8 byte held in a
        // plain char can be negative.
        const auto c = static_cast<unsigned char>(ch);
        const bool alnum = std::isalnum(c) != 0;
        // A step needs a lower-case letter right before the capital, so a run of capitals stays
        // joined: "XPBar" gives "xpbar", which does not match "xp". Digits do not split either:
        // "coin2" is one word.
        const bool caseStep = std::isupper(c) && std::islower(static_cast<unsigned char>(prev));
        // The empty check keeps a leading separator, or two in a row, from adding empty words.
        if ((!alnum || caseStep) && !word.empty()) {
            out.push_back(word);
            word.clear();
        }
        if (alnum) word.push_back(static_cast<char>(std::tolower(c)));
        // Keeps the original case; the letters in word are already lower-cased and could not show
        // a case step.
        prev = ch;
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

// One row of the lookup table. Entries are compared whole with the output of Words, so they must
// be lower-case and free of separators. Unused places are null.
struct KindWords {
    IconKind kind;
    std::array<const char*, 6> words;
};

// Earlier rows win, so "face/unhappy" is a sad face before it is any face at all.
constexpr KindWords kKindWords[] = {
    {IconKind::SadFace, {"unhappy", "sad", "angry", "upset", "frown", nullptr}},
    {IconKind::HappyFace, {"happy", "smile", "joy", "glad", nullptr, nullptr}},
    {IconKind::NeutralFace, {"neutral", "meh", "emoji", "face", "mood", "emote"}},
    {IconKind::Coin, {"cash", "coin", "coins", "money", "dollar", "price"}},
    {IconKind::Clock, {"clock", "time", "timer", "hour", "watch", nullptr}},
    {IconKind::Star, {"level", "xp", "star", "stars", "exp", "rank"}},
    {IconKind::Bubble, {"bubble", "speech", "chat", "message", "popup", nullptr}},
    {IconKind::Lock, {"lock", "locked", "padlock", nullptr, nullptr, nullptr}},
    {IconKind::Check, {"check", "tick", "done", "ok", "yes", nullptr}},
    {IconKind::Cross, {"close", "cross", "cancel", "no", nullptr, nullptr}},
    {IconKind::Heart, {"heart", "love", "like", "health", nullptr, nullptr}},
};

// Searches the last path segment first and then the whole id, so "face/--" still yields 'F' and
// "icons/" yields 'I'. Without a slash both passes read the same text.
char FirstLetter(std::string_view id) {
    const std::size_t slash = id.find_last_of('/');
    for (std::string_view part : {slash == std::string_view::npos ? id : id.substr(slash + 1), id})
        for (char ch : part)
            if (std::isalnum(static_cast<unsigned char>(ch)))
                return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return '?';
}

// Multiplies channel by channel and clamps afterwards, so a tint above 1 can brighten a colour but
// stops at full: 0.5 times 3 gives 1.
ImU32 Col(bh::Color base, bh::Color tint, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(base.r * tint.r, 0.f, 1.f), std::clamp(base.g * tint.g, 0.f, 1.f),
               std::clamp(base.b * tint.b, 0.f, 1.f), std::clamp(base.a * tint.a * alpha, 0.f, 1.f)));
}

// Weighted brightness with the Rec. 709 factors, which sum to 1: black gives 0 and white gives 1.
float Luminance(bh::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// AddText takes the top-left corner, so the text is measured first, without wrapping, and moved
// back by half its extent.
void CentredText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 colour, const char* text) {
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, text);
    list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour, text);
}

constexpr bh::Color kInk{0.22f, 0.13f, 0.05f, 1.f};

// Draws back to front: skin, outline, eyes, mouth. A kind that is neither happy nor sad gets the
// neutral colour and a straight mouth.
void DrawFace(ImDrawList& list, IconKind kind, ImVec2 c, float r, bh::Color tint, float alpha) {
    const bh::Color skin = kind == IconKind::HappyFace ? bh::Color{1.f, 0.84f, 0.2f, 1.f}
                           : kind == IconKind::SadFace ? bh::Color{0.98f, 0.5f, 0.32f, 1.f}
                                                       : bh::Color{1.f, 0.74f, 0.28f, 1.f};
    const ImU32 ink = Col(kInk, tint, alpha);
    list.AddCircleFilled(c, r, Col(skin, tint, alpha), 40);
    list.AddCircle(c, r, ink, 40, std::max(1.f, r * 0.07f));
    const float eye = r * 0.12f;
    list.AddCircleFilled(ImVec2(c.x - r * 0.33f, c.y - r * 0.22f), eye, ink, 12);
    list.AddCircleFilled(ImVec2(c.x + r * 0.33f, c.y - r * 0.22f), eye, ink, 12);
    const float stroke = std::max(1.f, r * 0.1f);
    if (kind == IconKind::HappyFace) {
        // With y downward, angles from 0.18 pi to 0.82 pi pass through the lowest point of the
        // circle, so the ends turn up into a smile.
        list.PathArcTo(ImVec2(c.x, c.y + r * 0.02f), r * 0.52f, kPi * 0.18f, kPi * 0.82f, 16);
        // Flag 0 leaves the path open. PathStroke also empties the path, so the next shape starts
        // fresh.
        list.PathStroke(ink, 0, stroke);
    } else if (kind == IconKind::SadFace) {
        // This arc passes through the top of a circle centred low in the face: its middle lies
        // 0.78 - 0.45 = 0.33 r below the centre and its ends lie lower, which makes the frown.
        list.PathArcTo(ImVec2(c.x, c.y + r * 0.78f), r * 0.45f, kPi * 1.22f, kPi * 1.78f, 16);
        list.PathStroke(ink, 0, stroke);
    } else {
        list.AddLine(ImVec2(c.x - r * 0.36f, c.y + r * 0.38f), ImVec2(c.x + r * 0.36f, c.y + r * 0.38f), ink,
                     stroke);
    }
}

}  // namespace

Icon IconFor(std::string_view sprite) {
    if (sprite.empty()) return {};
    const std::vector<std::string> words = Words(sprite);
    // Table order outranks word order in the id: "coin/happy" becomes a happy face. The null test
    // must come before the search, since a string cannot be compared with a null pointer.
    for (const KindWords& row : kKindWords)
        for (const char* w : row.words)
            if (w && std::find(words.begin(), words.end(), w) != words.end()) return {row.kind, 0};
    // For example "ui/gear" matches no row and becomes the letter 'G'.
    return {IconKind::Letter, FirstLetter(sprite)};
}

// Expects `min` at the top left. The font is used by Coin and Letter, which dereference it, so it
// must not be null for them.
void DrawIcon(ImDrawList& list, ImFont* font, const Icon& icon, Vec2 min, Vec2 max, bh::Color tint,
              float alpha) {
    const Vec2 size = max - min;
    // An empty or inverted box, or a fully transparent result, adds nothing; the code below can
    // rely on a positive size.
    if (size.x <= 0.f || size.y <= 0.f || tint.a * alpha <= 0.f) return;
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    // Taking the shorter side keeps round icons round: a 40 by 20 box gives r 10, centred.
    const float r = std::min(size.x, size.y) * 0.5f;
    // Below an r of about 8.3 the stroke stays at one pixel, so small icons keep visible lines.
    const float stroke = std::max(1.f, r * 0.12f);
    switch (icon.kind) {
        case IconKind::Plain:
            list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y),
                               Col(bh::Color::White(), tint, alpha));
            break;
        case IconKind::HappyFace:
        case IconKind::NeutralFace:
        case IconKind::SadFace:
            // The slightly smaller radius leaves room for the half of the outline that lies
            // outside the circle.
            DrawFace(list, icon.kind, c, r * 0.94f, tint, alpha);
            break;
        case IconKind::Coin: {
            const ImU32 gold = Col({0.98f, 0.78f, 0.2f, 1.f}, tint, alpha);
            const ImU32 rim = Col({0.7f, 0.46f, 0.08f, 1.f}, tint, alpha);
            list.AddCircleFilled(c, r * 0.94f, gold, 40);
            list.AddCircle(c, r * 0.94f, rim, 40, stroke);
            list.AddCircle(c, r * 0.7f, rim, 40, std::max(1.f, r * 0.05f));
            CentredText(list, font, r * 1.1f, c, rim, "$");
            break;
        }
        case IconKind::Clock: {
            const ImU32 ink = Col(kInk, tint, alpha);
            list.AddCircleFilled(c, r * 0.94f, Col({0.96f, 0.95f, 0.9f, 1.f}, tint, alpha), 40);
            list.AddCircle(c, r * 0.94f, ink, 40, stroke);
            // One hand points straight up, the other right and slightly down; the dot drawn after
            // them covers their joint.
            list.AddLine(c, ImVec2(c.x, c.y - r * 0.62f), ink, stroke);
            list.AddLine(c, ImVec2(c.x + r * 0.45f, c.y + r * 0.1f), ink, stroke);
            list.AddCircleFilled(c, stroke, ink, 12);
            break;
        }
        case IconKind::Star: {
            const ImU32 gold = Col({1.f, 0.8f, 0.22f, 1.f}, tint, alpha);
            std::array<ImVec2, 10> p{};
            for (std::size_t i = 0; i < p.size(); ++i) {
                // Starts at the top and steps by 36 degrees, alternating outer tips (even) and
                // inner notches (odd), which gives five points.
                const float a = -kPi * 0.5f + kPi * 0.2f * static_cast<float>(i);
                const float rr = (i % 2 == 0 ? 0.96f : 0.42f) * r;
                p[i] = ImVec2(c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
            }
            // A star is not convex, so it is filled as a fan of triangles around the centre. The
            // modulo closes it by joining point 9 to point 0.
            for (std::size_t i = 0; i < p.size(); ++i)
                list.AddTriangleFilled(c, p[i], p[(i + 1) % p.size()], gold);
            break;
        }
        case IconKind::Bubble: {
            // The box over most of the height, its tail below on the left.
            const float tail = size.y * 0.18f;
            const ImVec2 lo(min.x, min.y), hi(max.x, max.y - tail);
            const float round = std::min(size.x, size.y - tail) * 0.3f;
            const ImU32 fill = Col(bh::Color::White(), tint, alpha);
            const ImU32 edge = Col({0.55f, 0.55f, 0.6f, 1.f}, tint, alpha);
            // The tail starts one pixel inside the box, so no gap shows between the two fills.
            const ImVec2 t0(min.x + size.x * 0.18f, hi.y - 1.f), t1(min.x + size.x * 0.3f, hi.y - 1.f);
            const ImVec2 tip(min.x + size.x * 0.14f, max.y);
            list.AddRectFilled(lo, hi, fill, round);
            list.AddTriangleFilled(t0, tip, t1, fill);
            list.AddRect(lo, hi, edge, round, 0, std::max(1.f, r * 0.03f));
            list.AddLine(t0, tip, edge, std::max(1.f, r * 0.03f));
            list.AddLine(tip, t1, edge, std::max(1.f, r * 0.03f));
            break;
        }
        case IconKind::Lock: {
            const ImU32 body = Col({0.85f, 0.86f, 0.9f, 1.f}, tint, alpha);
            const ImU32 ink = Col({0.25f, 0.27f, 0.32f, 1.f}, tint, alpha);
            // From pi to 2 pi runs over the top, giving the upper half of the shackle; the two
            // lines after it carry its ends down to the body.
            list.PathArcTo(ImVec2(c.x, c.y - r * 0.15f), r * 0.42f, kPi, kPi * 2.f, 16);
            list.PathStroke(body, 0, stroke * 1.4f);
            list.AddLine(ImVec2(c.x - r * 0.42f, c.y - r * 0.15f), ImVec2(c.x - r * 0.42f, c.y), body,
                         stroke * 1.4f);
            list.AddLine(ImVec2(c.x + r * 0.42f, c.y - r * 0.15f), ImVec2(c.x + r * 0.42f, c.y), body,
                         stroke * 1.4f);
            list.AddRectFilled(ImVec2(c.x - r * 0.7f, c.y), ImVec2(c.x + r * 0.7f, c.y + r * 0.9f), body,
                               r * 0.15f);
            list.AddCircleFilled(ImVec2(c.x, c.y + r * 0.42f), r * 0.13f, ink, 12);
            break;
        }
        case IconKind::Check: {
            const ImVec2 p[] = {
                {c.x - r * 0.6f, c.y}, {c.x - r * 0.15f, c.y + r * 0.45f}, {c.x + r * 0.65f, c.y - r * 0.5f}};
            list.AddPolyline(p, 3, Col({0.3f, 0.85f, 0.4f, 1.f}, tint, alpha), 0, stroke * 1.6f);
            break;
        }
        case IconKind::Cross: {
            const ImU32 red = Col({0.92f, 0.3f, 0.3f, 1.f}, tint, alpha);
            const float d = r * 0.6f;
            list.AddLine(ImVec2(c.x - d, c.y - d), ImVec2(c.x + d, c.y + d), red, stroke * 1.6f);
            list.AddLine(ImVec2(c.x - d, c.y + d), ImVec2(c.x + d, c.y - d), red, stroke * 1.6f);
            break;
        }
        case IconKind::Heart: {
            const ImU32 red = Col({0.92f, 0.22f, 0.32f, 1.f}, tint, alpha);
            // The lobe centres lie 0.405 r from the middle, less than the lobe radius of 0.45 r,
            // so the lobes overlap there. The triangle below fills the rest down to the point.
            const float lobe = r * 0.45f;
            list.AddCircleFilled(ImVec2(c.x - lobe * 0.9f, c.y - r * 0.2f), lobe, red, 24);
            list.AddCircleFilled(ImVec2(c.x + lobe * 0.9f, c.y - r * 0.2f), lobe, red, 24);
            list.AddTriangleFilled(ImVec2(c.x - r * 0.84f, c.y - r * 0.02f),
                                   ImVec2(c.x + r * 0.84f, c.y - r * 0.02f), ImVec2(c.x, c.y + r * 0.85f),
                                   red);
            break;
        }
        case IconKind::Letter: {
            const bh::Color tile{0.36f, 0.44f, 0.58f, 1.f};
            const float round = std::min(size.x, size.y) * 0.22f;
            list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), Col(tile, tint, alpha), round);
            list.AddRect(ImVec2(min.x, min.y), ImVec2(max.x, max.y),
                         Col({0.2f, 0.24f, 0.32f, 1.f}, tint, alpha), round, 0, std::max(1.f, r * 0.06f));
            // The letter's contrast is judged on the tinted tile. A white tint gives a luminance
            // of about 0.43 and so a white letter; it takes a tint channel above 1 to pass 0.5 and
            // turn it black.
            const bh::Color shown{tile.r * tint.r, tile.g * tint.g, tile.b * tint.b, 1.f};
            const bh::Color ink = Luminance(shown) > 0.5f ? bh::Color::Black() : bh::Color::White();
            // An Icon built by hand may carry letter 0, which would end the text at once.
            const char text[2] = {icon.letter ? icon.letter : '?', 0};
            // The white tint keeps the chosen ink as it is, while the tint's alpha still fades it
            // with the tile.
            CentredText(list, font, r * 1.2f, c, Col(ink, bh::Color::White(), tint.a * alpha), text);
            break;
        }
    }
}

}  // namespace brass::desktop
