#pragma once
// The HUD's pictures are drawn, not loaded: an image's sprite id picks a procedural icon by the words in it
// ("face/happy", "ui/bubble", "icon/cash", ...). An id that names nothing known draws a rounded tile with the
// first letter of its last path segment.
#include <string_view>

#include "platform/base/Math.h"
#include "platform/render/Color.h"

struct ImDrawList;
struct ImFont;

namespace brass::desktop {

enum class IconKind {
    Plain,  ///< no sprite: a rectangle of the image's colour
    HappyFace,
    NeutralFace,
    SadFace,
    Coin,    ///< cash, money
    Clock,   ///< clock, time, timer
    Star,    ///< level, experience, stars
    Bubble,  ///< speech bubbles
    Lock,
    Check,  ///< ticks, done
    Cross,  ///< close, cancel
    Heart,
    Letter,  ///< unknown ids
};

struct Icon {
    IconKind kind = IconKind::Plain;
    char letter = 0;  ///< for Letter: the upper-case first letter or digit of the id's name, '?' without one
};

/// The icon a sprite id draws as.
Icon IconFor(std::string_view sprite);

/// Draws `icon` into the window box [min, max] tinted by `tint` (multiplied with the icon's own colours; a
/// white tint keeps them). `alpha` multiplies the tint's alpha.
void DrawIcon(ImDrawList& list, ImFont* font, const Icon& icon, bh::Vec2 min, bh::Vec2 max, bh::Color tint,
              float alpha);

}  // namespace brass::desktop
