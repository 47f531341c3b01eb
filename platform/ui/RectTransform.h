#pragma once
// The layout box of a UI object, in canvas pixels with y up from the bottom-left. Its anchors are fractions
// of the parent's rectangle (the nearest ancestor with a RectTransform; the canvas itself for a root canvas
// or an object with none above it). With both anchors at one point the box has the size `sizeDelta` and its
// pivot sits `anchoredPosition` away from that point; with spread anchors the box stretches with the parent
// and `sizeDelta` is added to the anchors' span (negative: an inset). The rotation and scale of the Transform
// are not applied. The sibling order is the draw order: later siblings draw on top.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.f}, sizeDelta{100.f};

    struct Rect {
        float x, y, width, height;
        bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };
    /// The room (canvas pixels) the box needs in its parent, measured from its anchor point, to be seen
    /// whole; 0 on an axis asks for none. Where the parent is smaller (a large UI scale on a short window)
    /// the box and everything in it are drawn shrunk about the anchor point, by FitScale, until they fit; a
    /// box stretched over its parent keeps filling it, and what it holds shrinks.
    Vec2 fitRoom{0.f};

    /// The box in canvas pixels for a canvas of `canvasSize` (the screen size divided by the scale factor).
    /// It is the designed box: FitScale's shrinking is left to whoever draws it.
    Rect WorldRect(Vec2 canvasSize) const;
    /// The point of the parent the box hangs from (its anchors' point, at the pivot's share between them).
    Vec2 AnchorPoint(Vec2 canvasSize) const;
    /// The share of its designed size the box is drawn at to have its fitRoom: 1 when it has it, less
    /// otherwise (never more).
    float FitScale(Vec2 canvasSize) const;

    /// Fills the parent: anchors at the corners, no inset, no offset.
    void Stretch() {
        anchorMin = Vec2(0.f);
        anchorMax = Vec2(1.f);
        anchoredPosition = Vec2(0.f);
        sizeDelta = Vec2(0.f);
    }

    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    int GetSiblingIndex() const;
};

}  // namespace bh
