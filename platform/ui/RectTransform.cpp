/*
 * Turns anchors, pivot and offsets into rectangles in canvas pixels. WorldRect climbs from a box
 * through its parents until it reaches a root canvas or an object with no RectTransform above it,
 * then builds each box from its parent's on the way back. Nothing is cached, so a call reflects
 * the current fields of the ancestors. AnchorPoint and FitScale start from the parent's WorldRect
 * in the same way.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace bh {
namespace {
// A canvas nested under another canvas is not a root, so its own anchors place it.
bool IsRootCanvas(const GameObject& o) {
    if (!o.GetComponent<Canvas>()) return false;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

const RectTransform* ParentRect(const GameObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (const RectTransform* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}
}  // namespace

RectTransform::Rect RectTransform::WorldRect(Vec2 canvasSize) const {
    const GameObject& o = gameObject();
    const Rect full{0.f, 0.f, canvasSize.x, canvasSize.y};
    if (IsRootCanvas(o)) return full;
    const RectTransform* parentRect = ParentRect(o);
    const Rect p = parentRect ? parentRect->WorldRect(canvasSize) : full;
    const Vec2 origin{p.x, p.y};
    const Vec2 parentSize{p.width, p.height};
    const Vec2 lo = origin + anchorMin * parentSize;
    const Vec2 hi = origin + anchorMax * parentSize;
    // Along x with a parent 1000 wide at 0, anchors 0 and 1, sizeDelta -40 and pivot 0.5: size is
    // 960, the pivot lands at 500 and the left edge at 20.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 corner = pivotAt - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Vec2 RectTransform::AnchorPoint(Vec2 canvasSize) const {
    const GameObject& o = gameObject();
    const Rect full{0.f, 0.f, canvasSize.x, canvasSize.y};
    if (IsRootCanvas(o)) return full.center();
    const RectTransform* parentRect = ParentRect(o);
    const Rect p = parentRect ? parentRect->WorldRect(canvasSize) : full;
    const Vec2 lo = Vec2{p.x, p.y} + anchorMin * Vec2{p.width, p.height};
    const Vec2 hi = Vec2{p.x, p.y} + anchorMax * Vec2{p.width, p.height};
    return lo + (hi - lo) * pivot;
}

float RectTransform::FitScale(Vec2 canvasSize) const {
    if (fitRoom.x <= 0.f && fitRoom.y <= 0.f) return 1.f;
    const GameObject& o = gameObject();
    const RectTransform* parentRect = IsRootCanvas(o) ? nullptr : ParentRect(o);
    const Rect p =
        parentRect ? parentRect->WorldRect(canvasSize) : Rect{0.f, 0.f, canvasSize.x, canvasSize.y};
    float k = 1.f;
    // A parent 300 wide with fitRoom.x 400 gives 0.75. An inset can make the parent's width
    // negative; counting that as 0 keeps the scale from turning negative.
    if (fitRoom.x > 0.f) k = std::min(k, std::max(p.width, 0.f) / fitRoom.x);
    if (fitRoom.y > 0.f) k = std::min(k, std::max(p.height, 0.f) / fitRoom.y);
    return k;
}

void RectTransform::SetSiblingIndex(int index) { transform().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { transform().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { transform().SetAsLastSibling(); }
int RectTransform::GetSiblingIndex() const { return transform().GetSiblingIndex(); }

}  // namespace bh
