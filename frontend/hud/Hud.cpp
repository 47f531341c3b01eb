/*
 * Draws the screen HUD and the texts that float in the world through ImGui draw lists, and finds
 * buttons and free room on the window. DrawHud lays the scene out as a flat list of nodes and
 * gives them in order to Painter, so later nodes land on top. WorldLabels projects texts through
 * the camera and drops those that are too far, too small, walled off or under the HUD;
 * DrawWorldLabels prints the rest. Layouts are made afresh for each call, and node pointers last
 * no longer than that call's list.
 */
#include "frontend/hud/Hud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/hud/HudIcons.h"
#include "frontend/hud/HudInput.h"
#include "frontend/hud/HudStyle.h"
#include "frontend/hud/ModelIcons.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace brass::desktop {
namespace {

// The HUD's own colours, for the parts of widgets the model gives no colour.
constexpr bh::Color kTrack{0.f, 0.f, 0.f, 0.45f};
constexpr bh::Color kFill{0.4f, 0.82f, 0.45f, 1.f};
constexpr bh::Color kAccent{0.96f, 0.62f, 0.14f, 1.f};
constexpr bh::Color kBox{0.1f, 0.11f, 0.15f, 0.92f};
constexpr bh::Color kEdge{0.78f, 0.8f, 0.86f, 1.f};
constexpr bh::Color kKnob{0.97f, 0.97f, 0.97f, 1.f};
constexpr float kButtonRounding = 10.f;  // canvas pixels
constexpr float kFieldPadding = 14.f;    // canvas pixels
constexpr float kScrollBarWidth = 6.f;   // canvas pixels
// Texts below this contrast with what lies under them switch to black or white.
constexpr float kMinTextContrast = 1.6f;
constexpr const char* kPlaceholderName = "Placeholder";
// Labels in the world never fill the view.
constexpr float kMaxLabelPixels = 72.f;

// How a widget looks this frame. StateOf picks one, and Shade turns it into a colour.
enum class State { Normal, Hover, Pressed, Locked };

ImVec2 Im(Vec2 v) { return ImVec2(v.x, v.y); }

// How long each held button has been held, in real seconds; forgotten as it is let go.
float HeldSeconds(const bh::GameObject& o, bool pressed) {
    // Keyed by the object's address. An entry goes only on a call with `pressed` false, so the
    // caller must also pass in buttons that are not held.
    static std::unordered_map<const bh::GameObject*, double> since;
    const double now = ImGui::GetTime();
    if (!pressed) {
        since.erase(&o);
        return 0.f;
    }
    // try_emplace leaves an existing start time alone, so the count runs from the first pressed
    // frame, which itself returns 0.
    const auto [at, fresh] = since.try_emplace(&o, now);
    return fresh ? 0.f : static_cast<float>(now - at->second);
}

// `alpha` is the fade of the canvas groups and multiplies the colour's own: 0.5 under a group at
// 0.5 draws at 0.25.
ImU32 ToImColor(bh::Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                                 std::clamp(c.b, 0.f, 1.f),
                                                 std::clamp(c.a * alpha, 0.f, 1.f)));
}

// The weights add up to 1, so white gives 1 and black 0. They are applied to the colour values as
// they stand, with no gamma step.
float Luminance(bh::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float Contrast(bh::Color a, bh::Color b) {
    const float la = Luminance(a) + 0.05f, lb = Luminance(b) + 0.05f;
    return std::max(la, lb) / std::min(la, lb);
}

// Hover lightens, a press darkens, and a widget that cannot react greys out.
bh::Color Shade(bh::Color c, State s) {
    switch (s) {
        case State::Normal:
            return c;
        case State::Hover:
            // Each channel closes 15% of its gap to 1, so 0.4 becomes 0.49 and a channel in range
            // stays in range.
            return {c.r + (1.f - c.r) * 0.15f, c.g + (1.f - c.g) * 0.15f, c.b + (1.f - c.b) * 0.15f, c.a};
        case State::Pressed:
            return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
        case State::Locked: {
            // Squeezes brightness into 0.12 to 0.72: a locked black widget is lifted to dark grey
            // and a white one is dimmed.
            const float grey = Luminance(c) * 0.6f + 0.12f;
            return {grey, grey, grey, c.a * 0.85f};
        }
    }
    return c;
}

bh::Color Darker(bh::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Prints `all` line by line, centred vertically in `r` and aligned sideways by the text's own
// setting. The caller's clip rectangle still matters, because the size stops shrinking at 30%.
void DrawLines(ImDrawList& list, ImFont* font, const bh::Text& t, std::string_view all, const ScreenRect& r,
               float scale, bh::Color colour, float alpha, bool shadow) {
    if (all.empty()) return;
    std::vector<std::string_view> lines;
    // The pieces are views into `all`, not copies. A trailing line break yields an empty last
    // line, and TextFit counts it the same way, so the measured and the drawn heights agree.
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('\n', start);
        lines.push_back(
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float size = static_cast<float>(t.fontSize) * scale;
    // Text wider or taller than its box shrinks to fit rather than spilling over its neighbours.
    size *= std::max(TextFit(font, t, all, r, scale), 0.3f);
    if (size < 1.f) return;

    const ImU32 ink = ToImColor(colour, alpha);
    // The shadow takes the opposite brightness of the ink, so one of the two stands out on
    // whatever lies behind.
    const bh::Color back =
        Luminance(colour) > 0.5f ? bh::Color{0.f, 0.f, 0.f, 0.75f} : bh::Color{1.f, 1.f, 1.f, 0.6f};
    const ImU32 shade = ToImColor(back, alpha);
    const float drop = std::max(1.f, size * 0.06f);
    // Half the block's height above the middle: two lines of 20 in a box from 0 to 100 start at
    // 30. Lines advance by exactly `size`, the same pitch TextFit assumes.
    float y = (r.min.y + r.max.y) * 0.5f - size * static_cast<float>(lines.size()) * 0.5f;
    for (std::string_view l : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, l.data(), l.data() + l.size()).x;
        float x = r.min.x;
        if (t.alignment == bh::Text::Align::Center) x = (r.min.x + r.max.x - w) * 0.5f;
        if (t.alignment == bh::Text::Align::Right) x = r.max.x - w;
        if (shadow)
            list.AddText(font, size, ImVec2(x + drop, y + drop), shade, l.data(), l.data() + l.size());
        list.AddText(font, size, ImVec2(x, y), ink, l.data(), l.data() + l.size());
        y += size;
    }
}

}  // namespace

// Gives the factor, at most 1, by which the text must shrink to fit its box in both directions.
// With a 100 by 10 box, a widest line of 200 and two lines of 20, the width asks for 0.5; the
// height is then still 20, so the result drops to 10 / 40 = 0.25.
float TextFit(ImFont* font, const bh::Text& t, std::string_view all, const ScreenRect& r, float scale) {
    const float size = static_cast<float>(t.fontSize) * scale;
    if (all.empty() || size <= 0.f) return 1.f;
    float widest = 0.f;
    int lines = 0;
    for (std::size_t start = 0; start <= all.size(); ++lines) {
        // The min turns "no more line breaks" into the end of the text. After the last line
        // `start` passes the size and the loop ends.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        widest =
            std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0.f, all.data() + start, all.data() + end).x);
        start = end + 1;
    }
    const float boxW = r.max.x - r.min.x, boxH = r.max.y - r.min.y;
    float fit = 1.f;
    if (widest > boxW && widest > 0.f) fit = boxW / widest;
    const float totalH = size * static_cast<float>(lines);
    if (totalH * fit > boxH && totalH > 0.f) fit = std::min(fit, boxH / totalH);
    // A box turned inside out has a negative side and would give a negative factor.
    return std::max(fit, 0.f);
}

// Gives the rectangle a node's text is laid out in. It differs from the node's own just when the
// direct parent has a Button: the text is then inset from the edges, and moved down if the
// button's name brings a glyph.
ScreenRect TextBoxOf(const HudNode& n) {
    const bh::Transform* parent = n.object->transform().parent();
    const bh::GameObject* owner = parent ? &parent->gameObject() : nullptr;
    if (!owner || !owner->GetComponent<bh::Button>()) return n.rect;
    ScreenRect r = n.rect;
    const float inset = kButtonTextInset * r.Size().y;
    r.min += Vec2(inset, inset * 0.5f);
    r.max -= Vec2(inset, inset * 0.5f);
    // Measured on the box as already inset: at 50 pixels high its top moves down 31, which leaves
    // 19 for the caption under the glyph.
    if (ButtonGlyphFor(owner->name) != ButtonGlyph::None) r.min.y += r.Size().y * 0.62f;
    // Insets can use up a very small button, and its text then gets the whole rectangle back.
    return r.Empty() ? n.rect : r;
}

// Must choose captions by the same test as TextBoxOf, or a full-sized text would land in the short
// caption strip.
float TextScaleOf(const HudNode& n) {
    const bh::Transform* parent = n.object->transform().parent();
    if (parent && parent->gameObject().GetComponent<bh::Button>() &&
        ButtonGlyphFor(parent->gameObject().name) != ButtonGlyph::None)
        return n.scale * kCaptionScale;
    return n.scale;
}

namespace {

// The colour drawn behind an object: the nearest image on it or above it that is mostly opaque.
const bh::Image* Backdrop(const bh::GameObject& o) {
    // The walk begins at the object itself, so an image on the text's own object counts before its
    // parents' images do.
    for (const bh::Transform* t = &o.transform(); t; t = t->parent()) {
        const auto* image = t->gameObject().GetComponent<bh::Image>();
        if (image && image->enabled() && image->color.a >= 0.5f) {
            const IconKind k = IconFor(image->sprite).kind;
            // Sprites that resolve to another kind of icon are passed over, and the search goes on
            // with the parents.
            if (k == IconKind::Plain || k == IconKind::Bubble) return image;
        }
    }
    return nullptr;
}

// Leaves the designer's colour alone unless it would vanish. Near-white text of luminance 0.9 on a
// white panel has a contrast of 1.05 / 0.95, about 1.1, and turns dark; with no backdrop found the
// colour stays.
bh::Color ReadableOn(bh::Color text, const bh::GameObject& o) {
    const bh::Image* back = Backdrop(o);
    if (!back || Contrast(text, back->color) >= kMinTextContrast) return text;
    const bh::Color ink =
        Luminance(back->color) > 0.45f ? bh::Color{0.06f, 0.06f, 0.08f, 1.f} : bh::Color::White();
    // The replacement keeps the text's own alpha, so a half-faded text stays half-faded.
    return ink.WithAlpha(text.a);
}

// Starts at the parent, so an object is not its own descendant.
bool IsDescendant(const bh::GameObject& o, const bh::GameObject& ancestor) {
    for (const bh::Transform* t = o.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// A placeholder child of an input field shows only while the field is empty.
bool HiddenPlaceholder(const bh::GameObject& o) {
    if (o.name != kPlaceholderName) return false;
    const bh::Transform* p = o.transform().parent();
    const auto* field = p ? p->gameObject().GetComponent<bh::InputField>() : nullptr;
    // A field that is switched off hides nothing, so its placeholder shows even when it holds
    // text.
    return field && field->enabled() && !field->text().empty();
}

class Painter {
public:
    // Keeps references and pointers for one pass over the nodes, so the list, the scene and the
    // node list must outlive it. `input` and `hovered` may be null: presses are then read from the
    // pointer, and no widget is lit.
    Painter(ImDrawList& list, ImFont* font, const bh::Scene& scene, Vec2 windowSize, Pointer pointer,
            const HudInput* input, const HudNode* hovered)
        : list_(list),
          font_(font),
          scene_(scene),
          windowSize_(windowSize),
          pointer_(pointer),
          input_(input),
          hovered_(hovered) {}

    // Draws one node back to front: its image, then the widget's face, then its text. The helpers
    // may return early, but they come back here, so the clip rectangle pushed below is popped.
    void Node(const HudNode& n) {
        const bh::GameObject& o = *n.object;
        const float alpha = bh::CanvasGroup::EffectiveAlpha(o);
        if (alpha <= 0.f || n.clip.Empty() || HiddenPlaceholder(o)) return;
        list_.PushClipRect(Im(n.clip.min), Im(n.clip.max), true);
        const auto* field = o.GetComponent<bh::InputField>();
        if (const auto* image = o.GetComponent<bh::Image>(); image && image->enabled())
            Image(n, *image, alpha);
        if (const auto* t = o.GetComponent<bh::Toggle>(); t && t->enabled()) Toggle(n, *t, alpha);
        if (const auto* s = o.GetComponent<bh::Slider>(); s && s->enabled()) Slider(n, *s, alpha);
        if (const auto* c = o.GetComponent<bh::ColorPicker>(); c && c->enabled()) Picker(n, *c, alpha);
        if (field && field->enabled()) {
            // A field draws its own string and uses a Text on the same object just for size and
            // colour, so that Text must not be printed as well.
            Field(n, *field, alpha);
        } else if (const auto* text = o.GetComponent<bh::Text>(); text && text->enabled()) {
            DrawLines(list_, font_, *text, text->text, TextBoxOf(n), TextScaleOf(n),
                      ReadableOn(text->color, o), alpha, false);
        }
        list_.PopClipRect();
    }

    // Called once the content has been drawn, so the bars lie on top. They are indicators sized
    // from the view's rectangle and the overflow, and the overflow is brought from canvas pixels
    // to window pixels first.
    void ScrollBars(const HudNode& n, const bh::ScrollRect& s) {
        const Vec2 over = ScrollOverflow(s, n.canvasSize) * n.scale;
        const float alpha = bh::CanvasGroup::EffectiveAlpha(*n.object);
        if (alpha <= 0.f || n.clip.Empty()) return;
        const Vec2 size = n.rect.Size();
        const float w = kScrollBarWidth * n.scale;
        const ImU32 bar = ToImColor({1.f, 1.f, 1.f, 0.4f}, alpha);
        list_.PushClipRect(Im(n.clip.min), Im(n.clip.max), true);
        if (s.vertical && over.y > 0.f) {
            // The bar's share of the view equals the view's share of the content: a 200-pixel view
            // with 200 more hidden gets a bar of 100.
            const float len = size.y * size.y / (size.y + over.y);
            // A vertical position of 1 means the top, hence the reversal: 1 puts that 100-pixel
            // bar at offset 0, and 0 puts it at offset 100. The horizontal bar below needs no
            // reversal.
            const float top =
                n.rect.min.y + (size.y - len) * (1.f - std::clamp(s.normalizedPosition.y, 0.f, 1.f));
            list_.AddRectFilled(ImVec2(n.rect.max.x - w * 1.5f, top),
                                ImVec2(n.rect.max.x - w * 0.5f, top + len), bar, w * 0.5f);
        }
        if (s.horizontal && over.x > 0.f) {
            const float len = size.x * size.x / (size.x + over.x);
            const float left = n.rect.min.x + (size.x - len) * std::clamp(s.normalizedPosition.x, 0.f, 1.f);
            list_.AddRectFilled(ImVec2(left, n.rect.max.y - w * 1.5f),
                                ImVec2(left + len, n.rect.max.y - w * 0.5f), bar, w * 0.5f);
        }
        list_.PopClipRect();
    }

private:
    // Locked wins over everything, then a hold reported by the widget itself, which counts even
    // when the pointer has moved off it. Hover and press by pointer come last.
    State StateOf(const HudNode& n, bool interactable, bool held) const {
        if (!interactable) return State::Locked;
        const bool over = hovered_ && hovered_->object == n.object;
        if (held) return State::Pressed;
        if (!over) return State::Normal;
        // With a HudInput the widget must be the one the press belongs to, so dragging a press
        // over another button merely lights it up.
        const bool pressing = input_ ? input_->pressedObject() == n.object : pointer_.down;
        return pressing ? State::Pressed : State::Hover;
    }

    // Draws an image in one of several ways, tried in order: the touch stick, a model's picture,
    // an icon, a button face, and last a plain panel. Button colours are shaded first, so the
    // choice made afterwards sees the final colour.
    void Image(const HudNode& n, const bh::Image& image, float alpha) {
        const bh::GameObject& o = *n.object;
        bh::Color c = image.color;
        bool framed = false;
        if (const auto* b = o.GetComponent<bh::Button>(); b && b->enabled()) {
            c = Shade(c, StateOf(n, b->IsInteractable(), false));
            framed = true;
        } else if (const auto* p = o.GetComponent<bh::PressButton>(); p && p->enabled()) {
            c = Shade(c, StateOf(n, p->IsInteractable(), p->pressed()));
            framed = true;
        }
        if (c.a <= 0.f) return;
        // The on-screen stick is for fingers: it is not drawn until a touch has been seen; then it rests in
        // its box, and follows the finger that walks.
        if (const auto* stick = o.GetComponent<bh::Joystick>(); stick && stick->enabled()) {
            if (TouchSeen()) DrawStick(list_, n.rect, CurrentStickHold(), OpaquePanelColour(c), alpha);
            return;
        }
        // A Filled image is cut from the right: 200 pixels wide at 0.25 leaves the left 50. At 0
        // nothing is left, and the check below returns.
        ScreenRect shown = n.rect;
        if (image.type == bh::Image::Type::Filled)
            shown.max.x =
                n.rect.min.x + (n.rect.max.x - n.rect.min.x) * std::clamp(image.fillAmount, 0.f, 1.f);
        if (shown.Empty()) return;
        const Icon icon = IconFor(image.sprite);
        // A station's card shows the station.
        if (icon.kind == IconKind::Letter)
            if (const ModelIcon* model = ModelIconFor(scene_, image.sprite)) {
                // The model is placed in the full rectangle and merely clipped to the filled part,
                // so a partial fill cuts the picture instead of squeezing it.
                list_.PushClipRect(Im(shown.min), Im(shown.max), true);
                DrawModelIcon(list_, *model, n.rect.min, n.rect.max, c, alpha);
                list_.PopClipRect();
                return;
            }
        if (icon.kind != IconKind::Plain) {
            // A filled icon shows the part of it that is filled.
            list_.PushClipRect(Im(shown.min), Im(shown.max), true);
            DrawIcon(list_, font_, icon, n.rect.min, n.rect.max, c, alpha);
            list_.PopClipRect();
            return;
        }
        const Vec2 size = shown.Size();
        if (framed) {
            // Capped at half the height, where the ends become half circles.
            const float rounding = std::min(kButtonRounding * n.scale, size.y * 0.5f);
            DrawButtonFace(list_, shown.min, shown.max, c, rounding, n.scale, alpha);
            const ButtonGlyph glyph = ButtonGlyphFor(o.name);
            if (glyph != ButtonGlyph::None) {
                const bh::Color ink =
                    Luminance(c) > 0.45f ? bh::Color{0.12f, 0.09f, 0.06f, 1.f} : bh::Color::White();
                const float pad = kButtonTextInset * size.y;
                // The glyph keeps to the upper 64% of the face; TextBoxOf gives the caption the
                // strip beneath. Change the two together.
                DrawButtonGlyph(list_, glyph, shown.min + Vec2(pad, pad * 0.6f),
                                Vec2(shown.max.x - pad, shown.min.y + size.y * 0.64f), ink, alpha);
            }
            // Runs while the button is up as well, because that call is what resets its hold time.
            if (const auto* p = o.GetComponent<bh::PressButton>(); p && p->enabled())
                DrawHoldRing(list_, shown.min, shown.max, HoldRingShare(HeldSeconds(o, p->pressed())),
                             n.scale, alpha);
            return;
        }
        // Panels are opaque and rounded with a soft shadow; one filling the window is a backdrop, square.
        const bool backdrop = size.x >= windowSize_.x * 0.95f && size.y >= windowSize_.y * 0.95f;
        // A fill bar keeps the transparency it was given, while other panels go through
        // OpaquePanelColour.
        const bh::Color fill = image.type == bh::Image::Type::Filled ? c : OpaquePanelColour(c);
        // The corner is also held to 30% of the shorter side, so a strip 20 pixels high gets at
        // most 6.
        const float rounding = backdrop ? 0.f : std::min(12.f * n.scale, std::min(size.x, size.y) * 0.3f);
        DrawPanel(list_, shown.min, shown.max, fill, rounding, n.scale, alpha, !backdrop && fill.a >= 1.f);
    }

    void Toggle(const HudNode& n, const bh::Toggle& t, float alpha) {
        // The box sits at the left of the toggle's rectangle; a label beside it is the toggle's own business.
        const Vec2 size = n.rect.Size();
        // A 200 by 40 toggle gets a box of side 32 with 4 pixels around it.
        const float side = std::min(size.x, size.y) * 0.8f;
        const float pad = (size.y - side) * 0.5f;
        // In a rectangle narrower than it is high the vertical padding would push the box out on
        // the right. At 20 by 40 the side is 16 and the padding 12, so the min takes the 4 pixels
        // that are left.
        const Vec2 lo{n.rect.min.x + std::min(pad, size.x - side), n.rect.min.y + pad};
        const Vec2 hi = lo + Vec2(side);
        const State s = StateOf(n, t.IsInteractable(), false);
        const float rounding = side * 0.18f;
        list_.AddRectFilled(Im(lo), Im(hi), ToImColor(Shade(t.isOn() ? kAccent : kBox, s), alpha), rounding);
        list_.AddRect(Im(lo), Im(hi), ToImColor(Shade(kEdge, s), alpha), rounding, 0,
                      std::max(1.f, side * 0.06f));
        if (t.isOn()) {
            // The three points of the tick are shares of the box's side, so it grows with the box.
            const ImVec2 p[] = {{lo.x + side * 0.22f, lo.y + side * 0.52f},
                                {lo.x + side * 0.42f, lo.y + side * 0.72f},
                                {lo.x + side * 0.78f, lo.y + side * 0.3f}};
            list_.AddPolyline(p, 3, ToImColor(Shade({0.1f, 0.08f, 0.05f, 1.f}, s), alpha), 0,
                              std::max(1.5f, side * 0.12f));
        }
    }

    void Slider(const HudNode& n, const bh::Slider& s, float alpha) {
        const Vec2 size = n.rect.Size();
        const bool hasBack = n.object->GetComponent<bh::Image>() != nullptr;
        // A slider counts as held while the press belongs to it, so it stays dark when a drag runs
        // past its ends.
        const State st = StateOf(n, s.IsInteractable(), input_ && input_->pressedObject() == n.object);
        // On an image of its own the fill lies inside it; alone it draws a slim track.
        const float inset = hasBack ? std::min(3.f * n.scale, size.y * 0.2f) : size.y * 0.32f;
        const Vec2 lo = n.rect.min + Vec2(hasBack ? inset : 0.f, inset);
        // The sides are inset just on a slider with an image. Alone, a 30-pixel-high slider gets
        // 9.6 off the top and bottom, a track of 10.8 over the full width.
        const Vec2 hi = n.rect.max - Vec2(hasBack ? inset : 0.f, inset);
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const float round = (hi.y - lo.y) * 0.5f;
        if (!hasBack) list_.AddRectFilled(Im(lo), Im(hi), ToImColor(kTrack, alpha), round);
        const float t = s.normalizedValue();
        const float at = lo.x + (hi.x - lo.x) * t;
        // At the minimum there is no width to fill, so nothing is drawn.
        if (at > lo.x)
            list_.AddRectFilled(Im(lo), ImVec2(at, hi.y),
                                ToImColor(s.interactable ? Shade(kFill, st) : kFill, alpha), round);
        // A meter (a slider the player never moves) has no handle.
        if (!s.interactable) return;
        const float r = std::max(size.y * 0.5f, 4.f);
        // The handle travels the whole rectangle, not the inset track, and its radius is at least
        // 4 pixels so that it can be seen on a thin slider.
        const ImVec2 c(n.rect.min.x + size.x * t, (n.rect.min.y + n.rect.max.y) * 0.5f);
        list_.AddCircleFilled(c, r, ToImColor(Shade(kKnob, st), alpha), 24);
        list_.AddCircle(c, r, ToImColor(Darker(Shade(kKnob, st), 0.45f), alpha), 24,
                        std::max(1.f, r * 0.12f));
    }

    void Picker(const HudNode& n, const bh::ColorPicker& p, float alpha) {
        // The hue strip over the top, the chosen colour under it.
        const Vec2 size = n.rect.Size();
        const float stripH = size.y * 0.65f;
        const float x0 = n.rect.min.x, y0 = n.rect.min.y;
        const bool locked = !bh::CanInteract(p, p.interactable);
        // Between neighbouring pure hues 60 degrees apart a single colour channel changes, and it
        // does so evenly, so six plain gradients show the hue circle exactly.
        constexpr int kSteps = 6;
        for (int i = 0; i < kSteps; ++i) {
            const float a = static_cast<float>(i) / kSteps, b = static_cast<float>(i + 1) / kSteps;
            const ImU32 ca = ToImColor(bh::Color::FromHSV(a, 1.f, 1.f), alpha);
            const ImU32 cb = ToImColor(bh::Color::FromHSV(b, 1.f, 1.f), alpha);
            // Corners go clockwise from the top left, so the left hue is given first and last and
            // the right hue twice between them.
            list_.AddRectFilledMultiColor(ImVec2(x0 + size.x * a, y0), ImVec2(x0 + size.x * b, y0 + stripH),
                                          ca, cb, cb, ca);
        }
        float h, s, v;
        p.GetHSV(h, s, v);
        // The marker shows the hue alone; saturation and brightness can be seen just in the swatch
        // below.
        const float mx = x0 + size.x * h;
        const float mark = std::max(2.f, 3.f * n.scale);
        list_.AddRectFilled(ImVec2(mx - mark, y0 - mark * 0.5f), ImVec2(mx + mark, y0 + stripH + mark * 0.5f),
                            ToImColor(bh::Color::White(), alpha));
        list_.AddRect(ImVec2(mx - mark, y0 - mark * 0.5f), ImVec2(mx + mark, y0 + stripH + mark * 0.5f),
                      ToImColor(bh::Color::Black(), alpha), 0.f, 0, std::max(1.f, n.scale));
        // The swatch starts at 72% of the height, 7% below the strip.
        const ImVec2 swLo(x0, y0 + stripH + size.y * 0.07f), swHi(n.rect.max.x, n.rect.max.y);
        const float round = (swHi.y - swLo.y) * 0.3f;
        list_.AddRectFilled(swLo, swHi, ToImColor(p.color(), alpha), round);
        list_.AddRect(swLo, swHi, ToImColor(kEdge, alpha), round, 0, std::max(1.f, 2.f * n.scale));
        // Drawn last, so the grey veil dims the strip, the marker and the swatch alike.
        if (locked)
            list_.AddRectFilled(Im(n.rect.min), Im(n.rect.max), ToImColor({0.2f, 0.2f, 0.2f, 0.55f}, alpha));
    }

    void Field(const HudNode& n, const bh::InputField& f, float alpha) {
        const bh::GameObject& o = *n.object;
        // Focus is held per field component, so the pointers are compared rather than the objects.
        const bool focused = input_ && input_->focusedField() == &f;
        const State st = StateOf(n, f.IsInteractable(), false);
        const float round = std::min(6.f * n.scale, n.rect.Size().y * 0.5f);
        // With an Image component, Node has already had its turn at the background, and a box here
        // would paint over it.
        if (!o.GetComponent<bh::Image>())
            list_.AddRectFilled(Im(n.rect.min), Im(n.rect.max), ToImColor(Shade(kBox, st), alpha), round);
        list_.AddRect(Im(n.rect.min), Im(n.rect.max), ToImColor(focused ? kAccent : Shade(kEdge, st), alpha),
                      round, 0, std::max(1.f, (focused ? 3.f : 2.f) * n.scale));

        const auto* style = o.GetComponent<bh::Text>();
        // A field without a Text beside it falls back to size 36 and white ink, which ReadableOn
        // may still change.
        const float size = static_cast<float>(style ? style->fontSize : 36) * n.scale;
        // The text and caret stand out from the field's own box, whatever colour the box is.
        const bh::Color ink = ReadableOn(style ? style->color : bh::Color::White(), o);
        const std::string text = f.text();
        const float pad = kFieldPadding * n.scale;
        const ScreenRect inner{n.rect.min + Vec2(pad, 0.f), n.rect.max - Vec2(pad, 0.f)};
        // A field no wider than its two paddings shows its frame and no text. This return comes
        // before the clip rectangle is pushed, so there is none to pop.
        if (inner.Empty()) return;
        const float w = font_->CalcTextSizeA(size, FLT_MAX, 0.f, text.data(), text.data() + text.size()).x;
        // Text longer than the box shows its end, where the caret is.
        const float x = inner.min.x - std::max(0.f, w - inner.Size().x);
        const float y = (n.rect.min.y + n.rect.max.y - size) * 0.5f;
        // The shifted text runs out on the left, and this clip cuts it at the field's edge.
        list_.PushClipRect(Im(n.rect.min), Im(n.rect.max), true);
        // A selected text lies on the accent colour: the next key typed replaces it.
        const bool selected = focused && f.selected() && !text.empty();
        if (selected)
            list_.AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + size),
                                ToImColor(kAccent.WithAlpha(0.45f), alpha));
        if (!text.empty())
            list_.AddText(font_, size, ImVec2(x, y), ToImColor(ink, alpha), text.data(),
                          text.data() + text.size());
        // The caret is on for the first 0.6 of each second. It is left out while the text is
        // selected, since the highlight already shows where typing goes.
        const bool caretOn = std::fmod(ImGui::GetTime(), 1.0) < 0.6;
        if (focused && caretOn && !selected) {
            const float cx = x + w + std::max(1.f, n.scale);
            list_.AddLine(ImVec2(cx, y + size * 0.1f), ImVec2(cx, y + size * 0.95f), ToImColor(ink, alpha),
                          std::max(1.f, 2.f * n.scale));
        }
        list_.PopClipRect();
    }

    ImDrawList& list_;
    ImFont* font_;
    const bh::Scene& scene_;
    Vec2 windowSize_;
    Pointer pointer_;
    const HudInput* input_;
    const HudNode* hovered_;
};

// Where the camera puts a world point on the window, and its depth; false behind the camera.
struct Projector {
    // Takes a copy of what it needs from the camera, so it describes the camera at this moment and
    // must be made again when the camera moves.
    Projector(const bh::Camera& camera, Vec2 windowSize)
        : window(windowSize), eye(camera.transform().position()) {
        bh::Mat4 proj = camera.ProjectionMatrix();
        // The camera's aspect may be from another window; the labels follow this one.
        if (windowSize.y > 0.f) proj[0][0] = proj[1][1] * windowSize.y / std::max(windowSize.x, 1.f);
        viewProj = proj * camera.ViewMatrix();
        focal = proj[1][1];
        nearPlane = camera.nearClipPlane;
    }
    bool Project(bh::Vec3 world, Vec2& at, float& depth) const {
        const bh::Vec4 clip = viewProj * bh::Vec4(world, 1.f);
        // Points at or behind the eye have w of 0 or less, and dividing by it would fail or mirror
        // them onto the screen.
        if (clip.w <= nearPlane * 0.5f) return false;
        const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
        // The slack of 10% keeps a label whose centre is just outside the window but whose edge
        // may still be seen.
        if (std::abs(ndc.x) > 1.1f || std::abs(ndc.y) > 1.1f) return false;
        // Clip space has y pointing up and the window has it pointing down. In a 1000 by 800
        // window the point (0.5, 0.5) lands at (750, 200).
        at = {(ndc.x + 1.f) * 0.5f * window.x, (1.f - ndc.y) * 0.5f * window.y};
        depth = clip.w;
        return true;
    }
    // Window pixels one metre covers at a depth.
    float PixelsPerMetre(float depth) const { return window.y * 0.5f * focal / depth; }
    // Uses the straight distance from the eye, not the depth, so turning the camera does not
    // change a label's fade. It is 1 until kLabelFadeDistance before the limit and falls evenly to
    // 0 there.
    float Fade(bh::Vec3 world) const {
        const float d = glm::length(world - eye);
        if (d > kMaxLabelDistance) return 0.f;
        return std::clamp((kMaxLabelDistance - d) / kLabelFadeDistance, 0.f, 1.f);
    }

    Vec2 window;
    bh::Vec3 eye;
    bh::Mat4 viewProj{1.f};
    float focal = 1.f;
    float nearPlane = 0.1f;
};

bool IsWorldCanvas(const bh::Canvas& c) { return c.renderMode == bh::Canvas::RenderMode::WorldSpace; }

// Counts a canvas on the object itself too. WorldLabels uses this to leave canvas texts out of its
// second loop.
bool InsideCanvas(const bh::GameObject& o) {
    for (const bh::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<bh::Canvas>()) return true;
    return false;
}

// A label under an opaque panel drawn later on its canvas is hidden there, so it does not float either.
bool Covered(const std::vector<HudNode>& nodes, std::size_t i) {
    const ScreenRect& r = nodes[i].rect;
    // Nodes come in drawing order, so just those after the label can lie over it.
    for (std::size_t j = i + 1; j < nodes.size(); ++j) {
        const bh::GameObject& o = *nodes[j].object;
        const auto* image = o.GetComponent<bh::Image>();
        // The label's own children are part of it and must not hide it.
        if (!image || !image->enabled() || IsDescendant(o, *nodes[i].object)) continue;
        // The image's alpha and its groups' fade count together: 0.95 under a group at 0.9 is
        // 0.855, which does not cover.
        if (image->color.a * bh::CanvasGroup::EffectiveAlpha(o) < 0.9f) continue;
        const ScreenRect& c = nodes[j].rect;
        // One panel has to contain the whole label. Partial cover, or two panels side by side,
        // leaves it showing.
        if (c.min.x <= r.min.x && c.min.y <= r.min.y && c.max.x >= r.max.x && c.max.y >= r.max.y) return true;
    }
    return false;
}

// A wall between the eye and a label hides it, as it hides the thing the label names.
constexpr int kLabelRayHops = 8;        // things a label's ray passes before it gives up looking for a wall
constexpr float kLabelRayStep = 0.02f;  // [m] past each of them

// Follows the line from the eye to the label and tells whether a collider tagged as a wall stands
// on it.
bool BehindWall(bh::Vec3 eye, bh::Vec3 at) {
    const bh::Vec3 d = at - eye;
    const float dist = glm::length(d);
    // Closer than the margin there is no ray left to cast, and stopping here also avoids dividing
    // by a zero distance.
    if (dist <= kLabelWallMargin) return false;
    const bh::Vec3 dir = d / dist;
    // Whatever stands in front of a wall (a station, a crate, a customer) does not let the label through
    // it: the ray goes on past each thing that is not a wall, up to a few of them.
    bh::Vec3 from = eye;
    // The ray stops short of the label by the margin, so the wall a sign hangs on does not hide
    // it.
    float left = dist - kLabelWallMargin;
    for (int step = 0; step < kLabelRayHops && left > 0.f; ++step) {
        bh::RaycastHit hit;
        if (!bh::Physics::Raycast(from, dir, left, bh::LayerMask::Everything(), hit) || !hit.collider)
            return false;
        if (hit.collider->gameObject().CompareTag(kWallTag)) return true;
        // Starts again a little past the hit so as not to strike the same surface: a crate at 1.5
        // m moves the ray on by 1.52 m and takes as much off what is left. After eight such things
        // the label counts as visible.
        const float on = hit.distance + kLabelRayStep;
        from += dir * on;
        left -= on;
    }
    return false;
}

// What the screen HUD covers: its visible panels, buttons and texts. A label never prints over them.
std::vector<ScreenRect> HudCover(const bh::Scene& scene, Vec2 windowSize) {
    std::vector<ScreenRect> out;
    for (const HudNode& n : LayOutHud(scene, windowSize, false)) {
        const bh::GameObject& o = *n.object;
        if (bh::CanvasGroup::EffectiveAlpha(o) <= 0.f) continue;
        const auto* image = o.GetComponent<bh::Image>();
        const auto* text = o.GetComponent<bh::Text>();
        // Nearly clear images, empty texts and a stick that is not drawn yet leave room for
        // labels.
        const bool shown = (image && image->enabled() && image->color.a > 0.05f &&
                            !(o.GetComponent<bh::Joystick>() && !TouchSeen())) ||
                           (text && text->enabled() && !text->text.empty());
        // Content scrolled out of its view covers nothing, so just the part inside the clip
        // counts.
        const ScreenRect r = n.rect.Intersect(n.clip);
        if (shown && !r.Empty()) out.push_back(r);
    }
    return out;
}

bool OverHud(const std::vector<ScreenRect>& cover, const ScreenRect& label) {
    for (const ScreenRect& c : cover)
        if (!c.Intersect(label).Empty()) return true;
    return false;
}

// `pixels` is window pixels per unit of font size. Font 36 at 3 would be 108 high, so the scale
// drops to 72 / 36 = 2; at 1 it is 36 high and stays as it is.
float LabelScale(float pixels, float fontSize) {
    const float px = pixels * fontSize;
    if (px > kMaxLabelPixels && fontSize > 0.f) return kMaxLabelPixels / fontSize;
    return pixels;
}

}  // namespace

void DrawHud(ImDrawList& list, ImFont* font, const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
             Pointer pointer, const HudInput* input) {
    if (!font) font = ImGui::GetFont();
    // The painter and the stack of open scroll views point into this list, so it must not change
    // while they are in use.
    const std::vector<HudNode> nodes = LayOutHud(scene, windowSize, worldAsOverlay);
    Painter paint(list, font, scene, windowSize, pointer, input, TargetAt(nodes, pointer.position));
    // A scroll view's bars go over its content, once the walk has left it.
    std::vector<const HudNode*> open;
    // Pops scroll views, innermost first, until `next` lies inside the one on top, and draws the
    // bars of each as it goes. Null closes them all. This relies on a view's content following it
    // in the list without a gap.
    const auto closeUntil = [&](const bh::GameObject* next) {
        while (!open.empty() && !(next && IsDescendant(*next, *open.back()->object))) {
            paint.ScrollBars(*open.back(), *open.back()->object->GetComponent<bh::ScrollRect>());
            open.pop_back();
        }
    };
    for (const HudNode& n : nodes) {
        closeUntil(n.object);
        paint.Node(n);
        // Pushed after its own node is painted, so the next node decides whether the view is still
        // open.
        if (const auto* s = n.object->GetComponent<bh::ScrollRect>(); s && s->enabled()) open.push_back(&n);
    }
    closeUntil(nullptr);
}

std::vector<ScreenRect> WidgetBoxes(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay) {
    std::vector<ScreenRect> out;
    for (const HudNode& n : LayOutHud(scene, windowSize, worldAsOverlay)) {
        const bh::GameObject& o = *n.object;
        // Having the component is enough: a locked widget still takes up its room.
        const bool widget = o.GetComponent<bh::Button>() || o.GetComponent<bh::PressButton>() ||
                            o.GetComponent<bh::Toggle>() || o.GetComponent<bh::Slider>() ||
                            o.GetComponent<bh::InputField>();
        if (!widget || bh::CanvasGroup::EffectiveAlpha(o) <= 0.f) continue;
        const ScreenRect r = n.rect.Intersect(n.clip);
        if (!r.Empty()) out.push_back(r);
    }
    return out;
}

// Tries the places in the order given, so the caller lists the best one first. The first box that
// overlaps nothing in `taken` wins; with no such place, or none offered, the result is empty.
std::optional<Vec2> FreePlace(const std::vector<Vec2>& places, Vec2 size,
                              const std::vector<ScreenRect>& taken) {
    for (const Vec2& at : places) {
        const ScreenRect box{at, at + size};
        if (std::none_of(taken.begin(), taken.end(),
                         [&box](const ScreenRect& t) { return !t.Intersect(box).Empty(); }))
            return at;
    }
    return std::nullopt;
}

bh::Button* ButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay, Vec2 windowPoint) {
    const std::vector<HudNode> nodes = LayOutHud(scene, windowSize, worldAsOverlay);
    // Just the node that TargetAt names is asked. If it has no button, or a locked one, the answer
    // is null and nothing beneath it is tried.
    const HudNode* top = TargetAt(nodes, windowPoint);
    if (!top) return nullptr;
    auto* button = top->object->GetComponent<bh::Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

bh::PressButton* PressButtonAt(const bh::Scene& scene, Vec2 windowSize, bool worldAsOverlay,
                               Vec2 windowPoint) {
    const std::vector<HudNode> nodes = LayOutHud(scene, windowSize, worldAsOverlay);
    const HudNode* top = TargetAt(nodes, windowPoint);
    if (!top) return nullptr;
    auto* press = top->object->GetComponent<bh::PressButton>();
    return press && press->IsInteractable() ? press : nullptr;
}

// Collects labels in two passes, first the texts on world-space canvases and then texts on no
// canvas. The cheap tests come first, and the ray casts in `clear` are run for the few that
// remain.
std::vector<WorldLabel> WorldLabels(const bh::Scene& scene, const bh::Camera& camera, Vec2 windowSize) {
    std::vector<WorldLabel> out;
    if (windowSize.x <= 0.f || windowSize.y <= 0.f) return out;
    const Projector projector(camera, windowSize);
    // Worked out once for the call, since each label is tested against the same HUD.
    const std::vector<ScreenRect> cover = HudCover(scene, windowSize);
    const auto clear = [&](bh::Vec3 world, Vec2 centre, Vec2 size) {
        return !BehindWall(projector.eye, world) &&
               !OverHud(cover, {centre - size * 0.5f, centre + size * 0.5f});
    };
    for (bh::Canvas* canvas : RootCanvases(scene, true)) {
        if (!IsWorldCanvas(*canvas)) continue;
        // Laid out at its reference size, one canvas pixel to one unit of the canvas object's space.
        const Vec2 ref = canvas->referenceResolution;
        std::vector<HudNode> nodes;
        LayOutCanvas(*canvas, ref, 1.f, nodes);
        const auto* rootRect = canvas->GetComponent<bh::RectTransform>();
        const Vec2 pivot = rootRect ? rootRect->pivot : Vec2(0.5f);
        const bh::Transform& frame = canvas->transform();
        // The canvas object's scale gives its metres per canvas pixel: at 0.01 a text box 100 wide
        // spans one metre. The abs keeps a mirrored canvas from giving a negative size.
        const float metresPerPixel = std::abs(frame.lossyScale().y);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const HudNode& n = nodes[i];
            const auto* text = n.object->GetComponent<bh::Text>();
            if (!text || !text->enabled() || text->text.empty() || HiddenPlaceholder(*n.object)) continue;
            const float alpha = bh::CanvasGroup::EffectiveAlpha(*n.object);
            if (alpha <= 0.f || n.rect.Intersect(n.clip).Empty() || Covered(nodes, i)) continue;
            const Vec2 c = (n.rect.min + n.rect.max) * 0.5f;
            // Layout measures down from the top left, the object's space up from the pivot. On a
            // 400 by 200 canvas with its pivot in the middle, the layout point (300, 50) becomes
            // (100, 50).
            const bh::Vec3 local{c.x - pivot.x * ref.x, (ref.y - c.y) - pivot.y * ref.y, 0.f};
            const bh::Vec3 world = frame.TransformPoint(local);
            Vec2 at;
            float depth;
            const float fade = projector.Fade(world);
            if (fade <= 0.f || !projector.Project(world, at, depth)) continue;
            // Window pixels per canvas pixel: 0.01 m at 120 pixels per metre is 1.2, so font 30
            // shows 36 high.
            const float raw = metresPerPixel * projector.PixelsPerMetre(depth);
            const float font = static_cast<float>(text->fontSize);
            // Tested on the uncapped size; LabelScale can only shrink large labels, so the order
            // does not alter the outcome.
            if (raw * font < kMinLabelPixels) continue;
            const float scale = LabelScale(raw, font);
            if (!clear(world, at, n.rect.Size() * scale)) continue;
            // The canvas group's fade and the fade by distance multiply, so either can dim the
            // label.
            out.push_back({text, at, n.rect.Size() * scale, scale, alpha * fade});
        }
    }
    for (bh::Text* text : scene.FindObjectsOfType<bh::Text>()) {
        if (!text->enabled() || text->text.empty() || InsideCanvas(text->gameObject())) continue;
        const bh::Transform& t = text->transform();
        const bh::Vec3 world = t.position();
        Vec2 at;
        float depth;
        const float fade = projector.Fade(world);
        if (fade <= 0.f || !projector.Project(world, at, depth)) continue;
        // A loose text has no canvas to give it a scale, so a fixed size per font pixel is used,
        // times the object's own scale.
        const float raw =
            kLooseTextMetresPerPixel * std::abs(t.lossyScale().y) * projector.PixelsPerMetre(depth);
        const float font = static_cast<float>(text->fontSize);
        if (raw * font < kMinLabelPixels) continue;
        const float scale = LabelScale(raw, font);
        // No box of its own: as wide as the window, as tall as its lines.
        const float lines = 1.f + static_cast<float>(std::count(text->text.begin(), text->text.end(), '\n'));
        // Its width is known only to the font: the test against the HUD takes a line of its height either
        // way.
        const float tall = font * scale * lines;
        if (!clear(world, at, Vec2(tall * 2.f, tall))) continue;
        // The width of 0 and the false flag tell DrawWorldLabels to measure the text itself.
        out.push_back({text, at, Vec2(0.f, font * scale * lines), scale, fade, false});
    }
    return out;
}

AimMark AimMarkFor(Vec2 windowSize, bool aimed) {
    // Sized by the window's short side, so it reads the same on a phone and a monitor.
    constexpr float kDotShare = 0.005f, kRingShare = 0.018f, kMinDot = 2.5f, kMinRing = 8.f;
    const float side = std::max(0.f, std::min(windowSize.x, windowSize.y));
    AimMark m;
    // The view's aim goes through the pixel (width / 2, height / 2), both halves whole.
    m.centre = {std::floor(windowSize.x * 0.5f), std::floor(windowSize.y * 0.5f)};
    // At 1920 by 1080 the short side gives a dot of 5.4 and a ring of about 19.4. At a short side
    // of 400 the shares would give 2 and 7.2, so the minimums of 2.5 and 8 take over.
    m.dot = std::max(kMinDot, side * kDotShare);
    m.ring = aimed ? std::max(kMinRing, side * kRingShare) : 0.f;
    return m;
}

// Each shape is drawn twice, dark and slightly larger first, so the mark shows on bright and dark
// scenery alike.
void DrawAimMark(ImDrawList& list, Vec2 windowSize, bool aimed) {
    const AimMark m = AimMarkFor(windowSize, aimed);
    const ImVec2 c(m.centre.x, m.centre.y);
    const ImU32 rim = IM_COL32(0, 0, 0, 170);
    const ImU32 light = aimed ? IM_COL32(255, 214, 64, 255) : IM_COL32(255, 255, 255, 230);
    list.AddCircleFilled(c, m.dot + 1.5f, rim, 16);
    list.AddCircleFilled(c, m.dot, light, 16);
    if (m.ring > 0.f) {
        const float thick = std::max(2.f, m.dot * 0.6f);
        // Two pixels thicker than the light ring at the same radius, which leaves one dark pixel
        // on either side.
        list.AddCircle(c, m.ring, rim, 32, thick + 2.f);
        list.AddCircle(c, m.ring, light, 32, thick);
    }
}

void DrawWorldLabels(ImDrawList& list, ImFont* font, const bh::Scene& scene, const bh::Camera& camera,
                     Vec2 windowSize) {
    if (!font) font = ImGui::GetFont();
    for (const WorldLabel& l : WorldLabels(scene, camera, windowSize)) {
        Vec2 size = l.size;
        if (!l.boxed) {
            const float px = static_cast<float>(l.text->fontSize) * l.scale;
            const std::string_view all = l.text->text;
            for (std::size_t start = 0; start <= all.size();) {
                const std::size_t end = std::min(all.find('\n', start), all.size());
                // Takes the widest line at the size it will be drawn. The extra pixel keeps
                // rounding from making TextFit think the text is too wide and shrink it.
                size.x = std::max(
                    size.x,
                    font->CalcTextSizeA(px, FLT_MAX, 0.f, all.data() + start, all.data() + end).x + 1.f);
                start = end + 1;
            }
        }
        const ScreenRect r{l.centre - size * 0.5f, l.centre + size * 0.5f};
        // Labels ask for the shadow, unlike the HUD's texts, because what lies behind them is the
        // scene and ReadableOn cannot judge it.
        DrawLines(list, font, *l.text, l.text->text, r, l.scale, l.text->color, l.alpha, true);
    }
}

}  // namespace brass::desktop
