#pragma once
// The layout constants and small interface pieces the HUD's panel builders share, laid out in reference
// pixels of the 1920x1080 HUD.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content::parts {

inline constexpr bh::Vec2 kTop{0.5f, 1.f};
inline constexpr bh::Vec2 kBottom{0.5f, 0.f};
inline constexpr bh::Vec2 kCentre{0.5f, 0.5f};
inline constexpr bh::Vec2 kTopRight{1.f, 1.f};
inline constexpr bh::Vec2 kTopLeft{0.f, 1.f};
inline constexpr bh::Vec2 kLeft{0.f, 0.5f};
inline constexpr bh::Vec2 kRight{1.f, 0.5f};
inline constexpr bh::Vec2 kBottomLeft{0.f, 0.f};
inline constexpr bh::Vec2 kBottomRight{1.f, 0.f};
inline constexpr float kTouch = 140.f;  // touch targets are at least 120 px
inline const bh::Color kPanel{0.08f, 0.09f, 0.13f, 0.94f};
inline const bh::Color kButton{0.96f, 0.62f, 0.14f, 1.f};
inline const bh::Color kCard{0.26f, 0.29f, 0.37f, 1.f};
inline const bh::Color kBoughtTag{0.22f, 0.62f, 0.32f, 1.f};
inline const bh::Color kTrack{0.f, 0.f, 0.f, 0.55f};  // the dark ground of a bar, a slider or a link

/// A text over two lines, broken at the space nearest its middle, so a long name keeps its size in its box.
inline std::string TwoLines(std::string text) {
    std::size_t best = std::string::npos;
    const auto off = [&](std::size_t at) {
        return at > text.size() / 2 ? at - text.size() / 2 : text.size() / 2 - at;
    };
    for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || off(i) < off(best)) best = i;
    if (best != std::string::npos) text[best] = '\n';
    return text;
}

/// Asks for `panel` to be seen whole on any window at any UI scale (bh::RectTransform::fitRoom): the room it
/// needs is its box as laid out now, measured from its anchor point; a panel stretched over its parent needs
/// the room of what it holds round its middle.
inline void KeepWhole(bh::GameObject& panel) {
    auto* rt = panel.GetComponent<bh::RectTransform>();
    if (!rt) return;
    // Along one axis: anchor share `a`, box edges `lo` and `hi` from the anchor point.
    const auto room = [](float a, float lo, float hi) {
        float r = 0.f;
        if (a > 0.f) r = std::max(r, -lo / a);
        if (a < 1.f) r = std::max(r, hi / (1.f - a));
        return r;
    };
    bh::Vec2 need{0.f};
    if (rt->anchorMin == rt->anchorMax) {
        const bh::Vec2 lo = rt->anchoredPosition - rt->sizeDelta * rt->pivot;
        const bh::Vec2 hi = lo + rt->sizeDelta;
        need = {room(rt->anchorMin.x, lo.x, hi.x), room(rt->anchorMin.y, lo.y, hi.y)};
    } else {
        for (bh::Transform* child : panel.transform().children()) {
            const auto* c = child->gameObject().GetComponent<bh::RectTransform>();
            if (!c || c->anchorMin != bh::Vec2(0.5f) || c->anchorMax != bh::Vec2(0.5f)) continue;
            const bh::Vec2 lo = c->anchoredPosition - c->sizeDelta * c->pivot;
            const bh::Vec2 hi = lo + c->sizeDelta;
            need = glm::max(need, bh::Vec2{room(0.5f, lo.x, hi.x), room(0.5f, lo.y, hi.y)});
        }
    }
    rt->fitRoom = need;
}

/// A box whose pivot sits on its anchor, so `pos` is measured from that corner or edge of the parent.
inline bh::GameObject& Anchored(bh::GameObject& parent, std::string name, bh::Vec2 anchor, bh::Vec2 pos,
                                bh::Vec2 size) {
    bh::GameObject& o = bh::MakeUiObject(parent, std::move(name), anchor, anchor, pos, size);
    o.GetComponent<bh::RectTransform>()->pivot = anchor;
    return o;
}

/// A box stretched over its parent.
inline bh::GameObject& Filling(bh::GameObject& parent, std::string name) {
    return bh::MakeUiObject(parent, std::move(name), bh::Vec2(0.f), bh::Vec2(1.f), bh::Vec2(0.f),
                            bh::Vec2(0.f));
}

/// A box stretched over its parent, kept `left`, `top`, `right` and `bottom` pixels inside its edges.
inline bh::GameObject& Inside(bh::GameObject& parent, std::string name, float left, float top, float right,
                              float bottom) {
    return bh::MakeUiObject(parent, std::move(name), bh::Vec2(0.f), bh::Vec2(1.f),
                            {(left - right) * 0.5f, (bottom - top) * 0.5f},
                            {-(left + right), -(top + bottom)});
}

/// A picture that lets taps through to what lies under it.
inline bh::Image& Picture(bh::GameObject& o, bh::Color c, std::string sprite = {}) {
    auto& image = o.AddComponent<bh::Image>();
    image.color = c;
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

/// A fixed text shown through its translation: the English text is the term.
inline bh::Text& Caption(bh::GameObject& o, std::string_view term, int size) {
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::string(term);
    t.fontSize = size;
    t.color = bh::Color::White();
    t.SetTerm(std::string(term));
    return t;
}

/// A text the game fills in.
inline bh::Text& Plain(bh::GameObject& o, std::string text, int size) {
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = bh::Color::White();
    return t;
}

/// A button anchored on `anchor` of `parent`; `term` is its translated label (empty: `label` as it is).
inline bh::Button& Key(bh::GameObject& parent, std::string name, bh::Vec2 anchor, bh::Vec2 pos, bh::Vec2 size,
                       std::string_view term, std::string label = {}) {
    bh::Button& b =
        bh::MakeButton(parent, std::move(name), term.empty() ? label : std::string(term), pos, size);
    auto& r = *b.GetComponent<bh::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    b.GetComponent<bh::Image>()->color = kButton;
    auto* text = b.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
    text->fontSize = 44;
    if (!term.empty()) text->SetTerm(std::string(term));
    return b;
}

}  // namespace brass::content::parts
