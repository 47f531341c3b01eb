/*
 * Flattens the scene's canvases into one list of HudNode boxes in window pixels, and answers which
 * object or scroll view lies under a point. LayOutHud takes the canvases from RootCanvases, lowest
 * first, and LayOutCanvas appends each one's objects, parents before children. TargetAt and
 * ScrollRectAt read that list from the back, so its order decides what counts as on top. Nodes
 * point at live scene objects, so a list must not outlast them. The UI scale is the one value kept
 * between calls.
 */
#include "frontend/hud/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace brass::desktop {
namespace {

float& UiScaleSlot() {
    static float scale = 1.f;
    return scale;
}

bool IsWorld(const bh::Canvas& c) { return c.renderMode == bh::Canvas::RenderMode::WorldSpace; }

bool IsEnabled(const bh::Component* c) { return c && c->enabled(); }

}  // namespace

void SetUiScale(float scale) {
    // Clamping would let NaN through, so a non-finite scale falls back to 1, infinity included.
    UiScaleSlot() = std::isfinite(scale) ? std::clamp(scale, kMinUiScale, kMaxUiScale) : 1.f;
}

float UiScale() { return UiScaleSlot(); }

// Collects the enabled canvases with no Canvas on any ancestor. Nested ones are left out because
// the walk from their root reaches them; listing them too would lay them out twice.
std::vector<bh::Canvas*> RootCanvases(const bh::Scene& scene, bool includeWorld) {
    std::vector<bh::Canvas*> out;
    for (bh::Canvas* c : scene.FindObjectsOfType<bh::Canvas>()) {
        if (!c->enabled()) continue;
        if (!includeWorld && IsWorld(*c)) continue;
        bool nested = false;
        for (bh::Transform* p = c->transform().parent(); p && !nested; p = p->parent())
            nested = p->gameObject().GetComponent<bh::Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // World canvases come first whatever their order, so one with order 100 still lies beneath an
    // overlay with order 0. The stable sort keeps equal canvases in the order they were found.
    std::stable_sort(out.begin(), out.end(), [](const bh::Canvas* a, const bh::Canvas* b) {
        if (IsWorld(*a) != IsWorld(*b)) return IsWorld(*a);
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

// Appends to `nodes` without clearing it. `scale` is window pixels per canvas pixel and must be
// above zero, since the window size is divided by it.
void LayOutCanvas(const bh::Canvas& canvas, Vec2 windowSize, float scale, std::vector<HudNode>& nodes) {
    // Maps content to the view that scrolls it, so the walk can recognise content when it gets
    // there.
    std::unordered_map<const bh::RectTransform*, const bh::ScrollRect*> scrolledBy;
    for (const bh::ScrollRect* s : canvas.gameObject().scene().FindObjectsOfType<bh::ScrollRect>())
        if (s->enabled() && s->content) scrolledBy[s->content] = s;

    const bool world = IsWorld(canvas);
    const Vec2 canvasSize = windowSize / scale;
    const auto toWindow = [&](const bh::RectTransform::Rect& r, Vec2 offset) {
        // Canvas y grows upward and window y downward, so the top edge comes from y + height. In a
        // window 1080 high at scale 2, a box at y 100 with height 50 spans 780 to 880.
        const float x = r.x + offset.x, y = r.y + offset.y;
        return ScreenRect{{x * scale, windowSize.y - (y + r.height) * scale},
                          {(x + r.width) * scale, windowSize.y - y * scale}};
    };
    // A panel that must be seen whole is drawn shrunk about its anchor point (RectTransform::fitRoom): the
    // designed boxes of it and of everything in it map through `fit`, canvas pixels to canvas pixels.
    struct Fit {
        float k = 1.f;
        Vec2 move{0.f};
        Vec2 operator()(Vec2 p) const { return p * k + move; }
        bh::RectTransform::Rect operator()(const bh::RectTransform::Rect& r) const {
            const Vec2 at = (*this)(Vec2{r.x, r.y});
            return {at.x, at.y, r.width * k, r.height * k};
        }
    };
    // `offset` is the scrolling of the content the object sits in, in canvas pixels.
    std::function<void(bh::GameObject&, Vec2, const ScreenRect&, Fit)> walk =
        [&](bh::GameObject& o, Vec2 offset, const ScreenRect& clip, Fit fit) {
            // Returning here drops the whole subtree, not just this object.
            if (!o.activeInHierarchy() || o.destroying()) return;
            // A world canvas met below this one ends the branch. A nested screen canvas is walked
            // on as part of this one, at the same scale.
            if (auto* inner = o.GetComponent<bh::Canvas>(); inner && inner != &canvas && IsWorld(*inner))
                return;
            ScreenRect childClip = clip;
            if (auto* rt = o.GetComponent<bh::RectTransform>()) {
                // Shrunk about its anchor point, which stays where the layout above puts it; a box stretched
                // over its parent keeps filling it, and what it holds shrinks.
                Fit inner = fit;
                if (const float k = rt->FitScale(canvasSize); k < 1.f) {
                    const Vec2 a = rt->AnchorPoint(canvasSize) + offset;
                    // Solves for the move that leaves the anchor where the outer fit puts it. With
                    // no outer fit, k 0.5 and an anchor at x 100, move is 50: x 100 stays at 100
                    // and x 140 lands on 120.
                    inner = Fit{fit.k * k, fit(a) - a * (fit.k * k)};
                }
                if (rt->anchorMin == rt->anchorMax) fit = inner;
                const bh::RectTransform::Rect r = rt->WorldRect(canvasSize);
                if (auto it = scrolledBy.find(rt); it != scrolledBy.end()) {
                    // The content's top-left follows the position: y 1 shows its top, x 0 its left edge.
                    const bh::ScrollRect& s = *it->second;
                    // Without a RectTransform on the view, the content's own box stands in and the
                    // overflow is zero, so the content does not move.
                    const auto* viewRt = s.GetComponent<bh::RectTransform>();
                    const bh::RectTransform::Rect view = viewRt ? viewRt->WorldRect(canvasSize) : r;
                    const Vec2 over = ScrollOverflow(s, canvasSize);
                    // A position outside 0 to 1 is shown as the nearest end.
                    const Vec2 p = glm::clamp(s.normalizedPosition, Vec2(0.f), Vec2(1.f));
                    // Added to the offset so that scrolling of outer views carries through. With a
                    // view 200 wide and content 500 wide, x 1 puts the content's left edge 300
                    // left of the view's.
                    if (s.horizontal) offset.x += view.x - p.x * over.x - r.x;
                    if (s.vertical)
                        offset.y += view.y + view.height + (1.f - p.y) * over.y - (r.y + r.height);
                }
                const ScreenRect shown =
                    toWindow(fit(bh::RectTransform::Rect{r.x + offset.x, r.y + offset.y, r.width, r.height}),
                             Vec2(0.f));
                // The node keeps the clip of what is around it. Its scale includes the shrinking,
                // which HudInput needs to turn pointer travel into scrolling.
                nodes.push_back({&o, shown, clip, scale * fit.k, canvasSize, world});
                // A view clips its descendants, not itself; intersecting means a nested view can
                // narrow the clip but not widen it.
                if (IsEnabled(o.GetComponent<bh::ScrollRect>())) childClip = clip.Intersect(shown);
                // Set after the node is stored, so a stretched box keeps its size while its
                // children shrink.
                fit = inner;
            }
            for (bh::Transform* child : o.transform().children())
                walk(child->gameObject(), offset, childClip, fit);
        };
    walk(canvas.gameObject(), Vec2(0.f), ScreenRect{Vec2(0.f), windowSize}, Fit{});
}

// With worldAsOverlay false no world canvas is laid out. With it true, one whose camera is
// inactive is skipped, while one without a camera stays.
std::vector<HudNode> LayOutHud(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay) {
    std::vector<HudNode> nodes;
    for (bh::Canvas* canvas : RootCanvases(scene, worldAsOverlay)) {
        // Shown flat is only the screen of the counter looked through: another counter's screen has its
        // camera off.
        if (IsWorld(*canvas) && canvas->worldCamera && !canvas->worldCamera->isActiveAndEnabled()) continue;
        // The player's UI scale enlarges the HUD; a world canvas shown flat keeps its own layout.
        const float scale = canvas->ScaleFactor(windowSize) * (IsWorld(*canvas) ? 1.f : UiScale());
        LayOutCanvas(*canvas, windowSize, scale, nodes);
    }
    return nodes;
}

bool ShowsWorldCanvasFlat(const bh::Scene& scene, const bh::Camera* camera) {
    // Null has to leave early, or it would match a world canvas that has no camera.
    if (!camera) return false;
    for (const bh::Canvas* canvas : RootCanvases(scene, true))
        if (IsWorld(*canvas) && canvas->worldCamera == camera) return true;
    return false;
}

// An image counts when it is a raycast target; the other listed widgets catch hits without one.
// Button and PressButton are not listed, so they need such an image or widget on their object. A
// CanvasGroup can still veto the hit.
bool CatchesHits(const bh::GameObject& o) {
    const auto* image = o.GetComponent<bh::Image>();
    const bool drawn = (IsEnabled(image) && image->raycastTarget) ||
                       IsEnabled(o.GetComponent<bh::Toggle>()) || IsEnabled(o.GetComponent<bh::Slider>()) ||
                       IsEnabled(o.GetComponent<bh::InputField>()) ||
                       IsEnabled(o.GetComponent<bh::ColorPicker>());
    return drawn && bh::CanvasGroup::BlocksRaycasts(o);
}

// The clip test keeps rows scrolled out of their view from being hit. The result points into
// `nodes` and is valid as long as that vector is left unchanged.
const HudNode* TargetAt(const std::vector<HudNode>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect.Contains(p) && it->clip.Contains(p) && CatchesHits(*it->object)) return &*it;
    return nullptr;
}

bh::ScrollRect* ScrollRectAt(const std::vector<HudNode>& nodes, Vec2 p) {
    // The climb starts at the hit target, so the nearest enabled view around it wins. If there is
    // none the answer is null: a panel lying over a list keeps the list from scrolling.
    if (const HudNode* target = TargetAt(nodes, p)) {
        for (bh::Transform* t = &target->object->transform(); t; t = t->parent())
            if (auto* s = t->gameObject().GetComponent<bh::ScrollRect>(); IsEnabled(s)) return s;
        return nullptr;
    }
    // With no target, the point may still lie in an empty part of a view that has no image, so the
    // topmost such view is taken.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (auto* s = it->object->GetComponent<bh::ScrollRect>();
            IsEnabled(s) && it->rect.Contains(p) && it->clip.Contains(p) &&
            bh::CanvasGroup::BlocksRaycasts(*it->object))
            return s;
    return nullptr;
}

// How far the content exceeds its view on each axis, in canvas pixels before any shrinking:
// content 500 high in a view 200 high gives 300. Zero means nothing to scroll, and callers test
// for it before dividing.
Vec2 ScrollOverflow(const bh::ScrollRect& scroll, Vec2 canvasSize) {
    const auto* view = scroll.GetComponent<bh::RectTransform>();
    if (!view || !scroll.content) return Vec2(0.f);
    const bh::RectTransform::Rect v = view->WorldRect(canvasSize);
    const bh::RectTransform::Rect c = scroll.content->WorldRect(canvasSize);
    return glm::max(Vec2(c.width - v.width, c.height - v.height), Vec2(0.f));
}

}  // namespace brass::desktop
