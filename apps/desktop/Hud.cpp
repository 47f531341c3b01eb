/*
 * Lays widget canvases out in window pixels, paints them, and finds the button under a point.
 * DrawHud and ButtonAt both go through Walk, which takes the root canvases in drawing order and
 * descends into their children, so what is painted last is also what is hit first. DrawHud asks
 * ButtonAt for the hovered button before it paints, because the tint depends on the answer.
 * Nothing is kept between calls; the layout is worked out anew from the scene each time.
 */
#include "apps/desktop/Hud.h"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brass::desktop {
namespace {

// Edges count as inside, so a point on the border shared by two rects is in both, and the one
// drawn later wins the tap.
struct ScreenRect {
    Vec2 min, max;  // window pixels, min top-left
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct CanvasView {
    float scale;
    Vec2 canvasSize;
    Vec2 windowSize;
    // Flips y as well as scaling, so the rect's upper edge becomes min.y. In a window 720 high at
    // scale 2, a rect with y 10 and height 30 spans 640 to 700.
    ScreenRect ToWindow(const bh::RectTransform::Rect& r) const {
        return {{r.x * scale, windowSize.y - (r.y + r.height) * scale},
                {(r.x + r.width) * scale, windowSize.y - r.y * scale}};
    }
};

// The canvases that are not inside another canvas, in drawing order: screen-space ones by sorting order;
// with `worldAsOverlay`, the world-space ones first, flat under them (the counter screen seen up close).
std::vector<bh::Canvas*> RootCanvases(const bh::Scene& scene, bool worldAsOverlay) {
    std::vector<bh::Canvas*> out;
    for (bh::Canvas* c : scene.FindObjectsOfType<bh::Canvas>()) {
        if (!c->enabled()) continue;
        if (!worldAsOverlay && c->renderMode == bh::Canvas::RenderMode::WorldSpace) continue;
        bool nested = false;
        // Looks at every ancestor, not just the parent, since plain objects may sit between two
        // canvases. A nested canvas is left out here because Walk reaches it through its root and
        // would otherwise draw it twice.
        for (bh::Transform* p = c->transform().parent(); p && !nested; p = p->parent())
            nested = p->gameObject().GetComponent<bh::Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // Being stable, the sort leaves canvases of equal order as the scene listed them, so they do
    // not swap places through sorting.
    std::stable_sort(out.begin(), out.end(), [](const bh::Canvas* a, const bh::Canvas* b) {
        const bool aw = a->renderMode == bh::Canvas::RenderMode::WorldSpace;
        const bool bw = b->renderMode == bh::Canvas::RenderMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

// Visits the active objects under each canvas depth first in sibling order (the draw order), with the rect
// of each object that has a RectTransform.
void Walk(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
          const std::function<void(bh::GameObject&, const ScreenRect&, const CanvasView&)>& visit) {
    for (bh::Canvas* canvas : RootCanvases(scene, worldAsOverlay)) {
        CanvasView view{canvas->ScaleFactor(windowSize), canvas->CanvasSize(windowSize), windowSize};
        // Held in a std::function so that the lambda can call itself by name.
        std::function<void(bh::GameObject&)> walk = [&](bh::GameObject& o) {
            // Returning here drops the whole subtree, not just this object.
            if (!o.activeInHierarchy() || o.destroying()) return;
            // A world-space canvas inside another canvas is left out with its children, even with
            // worldAsOverlay. The comparison with canvas lets a world-space root through.
            if (auto* inner = o.GetComponent<bh::Canvas>();
                inner && inner != canvas && inner->renderMode == bh::Canvas::RenderMode::WorldSpace)
                return;
            // An object without a RectTransform is not visited, but its children still are.
            if (auto* rt = o.GetComponent<bh::RectTransform>())
                visit(o, view.ToWindow(rt->WorldRect(view.canvasSize)), view);
            for (bh::Transform* child : o.transform().children()) walk(child->gameObject());
        };
        walk(canvas->gameObject());
    }
}

ImU32 ToImColor(bh::Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                                 std::clamp(c.b, 0.f, 1.f),
                                                 std::clamp(c.a * alpha, 0.f, 1.f)));
}

void DrawText(ImDrawList& list, ImFont* font, const bh::Text& t, const ScreenRect& r, float scale,
              float alpha) {
    if (t.text.empty()) return;
    const std::string_view all = t.text;
    std::vector<std::string_view> lines;
    // A trailing newline yields a last, empty line, which counts towards the height below.
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('\n', start);
        lines.push_back(
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float size = static_cast<float>(t.fontSize) * scale;
    const float boxW = r.max.x - r.min.x, boxH = r.max.y - r.min.y;
    // Text wider or taller than its box shrinks to fit rather than spilling over its neighbours.
    float widest = 0.f;
    for (std::string_view l : lines)
        widest = std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0.f, l.data(), l.data() + l.size()).x);
    float fit = 1.f;
    // Width is fitted first, then height if the narrowed block is still too tall. At size 16 in a
    // box 100 by 20, two lines with the widest at 125 give 0.8; 32 * 0.8 = 25.6 is over 20, so fit
    // drops to 20 / 32 = 0.625 and the size to 10.
    if (widest > boxW && widest > 0.f) fit = boxW / widest;
    const float totalH = size * static_cast<float>(lines.size());
    if (totalH * fit > boxH && totalH > 0.f) fit = std::min(fit, boxH / totalH);
    // Shrinking stops at 0.3 of the asked size, so very long text can still spill out of its box.
    size *= std::max(fit, 0.3f);
    if (size < 1.f) return;

    const ImU32 colour = ToImColor(t.color, alpha);
    float y = (r.min.y + r.max.y) * 0.5f - size * static_cast<float>(lines.size()) * 0.5f;
    for (std::string_view l : lines) {
        // Measured again because the size may have changed since the first pass.
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, l.data(), l.data() + l.size()).x;
        float x = r.min.x;
        if (t.alignment == bh::Text::Align::Center) x = (r.min.x + r.max.x - w) * 0.5f;
        if (t.alignment == bh::Text::Align::Right) x = r.max.x - w;
        list.AddText(font, size, ImVec2(x, y), colour, l.data(), l.data() + l.size());
        y += size;
    }
}

// Only images catch taps; a text lying over a button does not block it.
bool CatchesTaps(const bh::GameObject& o) {
    // A clear image still catches taps: the game lays invisible shields over widgets to lock them.
    const auto* image = o.GetComponent<bh::Image>();
    return image && image->enabled() && image->raycastTarget && bh::CanvasGroup::BlocksRaycasts(o);
}

}  // namespace

void DrawHud(ImDrawList& list, ImFont* font, const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
             Pointer pointer) {
    if (!font) font = ImGui::GetFont();
    // Null when a shield or another widget covers the button, so a covered button shows no hover
    // tint.
    bh::Button* hovered = ButtonAt(scene, windowSize, worldAsOverlay, pointer.position);
    Walk(scene, windowSize, worldAsOverlay,
         [&](bh::GameObject& o, const ScreenRect& r, const CanvasView& view) {
             const float alpha = bh::CanvasGroup::EffectiveAlpha(o);
             // Skips only this object; Walk goes on to the children, and each is tested with its
             // own effective alpha.
             if (alpha <= 0.f) return;
             if (const auto* image = o.GetComponent<bh::Image>(); image && image->enabled()) {
                 bh::Color c = image->color;
                 if (const auto* button = o.GetComponent<bh::Button>()) {
                     // Pressed darker than hovered; a locked button greys out.
                     float tint = 1.f;
                     if (!button->IsInteractable())
                         tint = 0.55f;
                     else if (button == hovered)
                         tint = pointer.down ? 0.7f : 0.85f;
                     c = {c.r * tint, c.g * tint, c.b * tint, c.a};
                 }
                 ScreenRect shown = r;
                 // Filled images are cut from the right: 200 pixels at a fillAmount of 0.25 show
                 // the left 50. The text below still uses the full rect.
                 if (image->type == bh::Image::Type::Filled)
                     shown.max.x = r.min.x + (r.max.x - r.min.x) * std::clamp(image->fillAmount, 0.f, 1.f);
                 if (shown.max.x > shown.min.x && c.a > 0.f)
                     list.AddRectFilled(ImVec2(shown.min.x, shown.min.y), ImVec2(shown.max.x, shown.max.y),
                                        ToImColor(c, alpha),
                                        o.GetComponent<bh::Button>() ? 6.f * view.scale : 0.f);
             }
             // Comes after the image so that an object's text lies on top of its own background.
             if (const auto* text = o.GetComponent<bh::Text>(); text && text->enabled())
                 DrawText(list, font, *text, r, view.scale, alpha);
         });
}

bh::Button* ButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay, Vec2 windowPoint) {
    bh::GameObject* top = nullptr;
    Walk(scene, windowSize, worldAsOverlay, [&](bh::GameObject& o, const ScreenRect& r, const CanvasView&) {
        // Visits follow the drawing order, so each hit overwrites the one before and the topmost
        // remains.
        if (r.Contains(windowPoint) && CatchesTaps(o)) top = &o;
    });
    if (!top) return nullptr;
    // Only the topmost object itself is asked for a button, not its parents. An icon that is a
    // raycast target on top of a button therefore takes the tap away from it.
    auto* button = top->GetComponent<bh::Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace brass::desktop
