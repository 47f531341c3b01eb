#include "frontend/hud/HudInput.h"

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace brass::desktop {
namespace {

// A scroll view has no interactable flag of its own; it follows its object and the groups over it.
bool CanScroll(const bh::ScrollRect& s) { return bh::CanInteract(s, true); }

const HudNode* NodeOf(const std::vector<HudNode>& nodes, const bh::GameObject& o) {
    for (const HudNode& n : nodes)
        if (n.object == &o) return &n;
    return nullptr;
}

void PickHue(bh::ColorPicker& picker, const ScreenRect& rect, float x) {
    if (!bh::CanInteract(picker, picker.interactable)) return;
    float h, s, v;
    picker.GetHSV(h, s, v);
    // A pick on the strip shows its hue: a grey or black picker takes full colour.
    picker.SetHSV(HueAt(rect, x), s > 0.f ? s : 1.f, v > 0.f ? v : 1.f);
}

}  // namespace

float SliderPointAt(const ScreenRect& rect, float windowX) {
    const float w = rect.max.x - rect.min.x;
    return w > 0.f ? std::clamp((windowX - rect.min.x) / w, 0.f, 1.f) : 0.f;
}

float HueAt(const ScreenRect& rect, float windowX) { return SliderPointAt(rect, windowX); }

std::string_view DropLastCharacter(std::string_view s) {
    if (s.empty()) return s;
    std::size_t i = s.size() - 1;
    // Back over continuation bytes (10xxxxxx) to the first byte of the last character.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) --i;
    return s.substr(0, i);
}

void HudInput::SetView(const bh::Scene* scene, Vec2 windowSize, bool worldAsOverlay) {
    scene_ = scene;
    windowSize_ = windowSize;
    worldAsOverlay_ = worldAsOverlay;
}

std::vector<HudNode> HudInput::Layout() const {
    return scene_ ? LayOutHud(*scene_, windowSize_, worldAsOverlay_) : std::vector<HudNode>{};
}

void HudInput::Blur() {
    bh::InputField* f = focused_.get();
    focused_.reset();
    if (!f) return;
    f->Deselect();
    f->Submit();
}

bool HudInput::OnPointerDown(Vec2 p) {
    CancelPointer();
    const std::vector<HudNode> nodes = Layout();
    const HudNode* target = TargetAt(nodes, p);
    // A press anywhere but on the focused field ends its edit.
    if (bh::InputField* f = focused_.get(); f && (!target || target->object != &f->gameObject())) Blur();

    down_ = true;
    downAt_ = lastAt_ = p;
    if (bh::ScrollRect* s = ScrollRectAt(nodes, p)) {
        if (const HudNode* view = NodeOf(nodes, s->gameObject())) {
            scroll_ = s;
            scrollScale_ = view->scale;
            scrollCanvas_ = view->canvasSize;
        }
    }
    if (!target) return static_cast<bool>(scroll_);

    bh::GameObject& o = *target->object;
    target_ = &o;
    targetRect_ = target->rect;
    button_ = o.GetComponent<bh::Button>();
    toggle_ = o.GetComponent<bh::Toggle>();
    field_ = o.GetComponent<bh::InputField>();
    if (auto* s = o.GetComponent<bh::Slider>(); s && s->Drag(SliderPointAt(targetRect_, p.x))) slider_ = s;
    if (auto* c = o.GetComponent<bh::ColorPicker>(); c && bh::CanInteract(*c, c->interactable)) {
        picker_ = c;
        PickHue(*c, targetRect_, p.x);
    }
    if (auto* b = o.GetComponent<bh::PressButton>(); b && b->IsInteractable()) {
        pressButton_ = b;
        b->Press();
    }
    return true;
}

void HudInput::OnPointerMove(Vec2 p) {
    if (!down_) return;
    const Vec2 from = lastAt_;
    lastAt_ = p;
    if (bh::Slider* s = slider_.get()) {
        s->Drag(SliderPointAt(targetRect_, p.x));
        return;
    }
    if (bh::ColorPicker* c = picker_.get()) {
        PickHue(*c, targetRect_, p.x);
        return;
    }
    bh::ScrollRect* s = scroll_.get();
    if (!s || !CanScroll(*s)) return;
    Vec2 moved = p - from;
    if (!dragging_) {
        if (glm::length(p - downAt_) <= kDragThreshold) return;
        // The press turns into a drag of the view: it taps nothing when it ends, and a held press ends now.
        dragging_ = true;
        moved = p - downAt_;
        button_.reset();
        toggle_.reset();
        field_.reset();
        if (bh::PressButton* b = pressButton_.get()) b->Release();
        pressButton_.reset();
    }
    // The content follows the pointer: dragging it up shows what is further down the list.
    const Vec2 over = ScrollOverflow(*s, scrollCanvas_) * scrollScale_;
    Vec2 delta{0.f};
    if (over.x > 0.f) delta.x = -moved.x / over.x;
    if (over.y > 0.f) delta.y = moved.y / over.y;
    if (delta != Vec2(0.f)) s->ScrollBy(delta);
}

bool HudInput::OnPointerUp(Vec2 p) {
    if (!down_) return false;
    const bool had = target_ || scroll_;
    if (!dragging_) {
        const std::vector<HudNode> nodes = Layout();
        const HudNode* under = TargetAt(nodes, p);
        bh::GameObject* over = under ? under->object : nullptr;
        // A tap lands when the press ends over the widget it started on. A listener may destroy any of them.
        if (over && over == target_.get()) {
            const bh::Ref<bh::Toggle> toggle = toggle_;
            const bh::Ref<bh::InputField> field = field_;
            if (bh::Button* b = button_.get()) b->Click();
            if (bh::Toggle* t = toggle.get()) t->Click();
            if (bh::InputField* f = field.get(); f && f->IsInteractable()) {
                // The first tap selects the whole text, so typing replaces it; another puts the caret at
                // its end.
                if (focused_.get() == f)
                    f->Deselect();
                else
                    f->SelectAll();
                focused_ = f;
            }
        }
    }
    CancelPointer();
    return had;
}

void HudInput::CancelPointer() {
    bh::PressButton* held = pressButton_.get();
    down_ = dragging_ = false;
    target_.reset();
    button_.reset();
    toggle_.reset();
    pressButton_.reset();
    slider_.reset();
    picker_.reset();
    field_.reset();
    scroll_.reset();
    // Release always ends a press, even of a button that is locked by now.
    if (held) held->Release();
}

bool HudInput::OnWheel(Vec2 p, Vec2 notches) {
    const std::vector<HudNode> nodes = Layout();
    bh::ScrollRect* s = ScrollRectAt(nodes, p);
    if (!s || !CanScroll(*s)) return false;
    const HudNode* view = NodeOf(nodes, s->gameObject());
    if (!view) return false;
    const Vec2 over = ScrollOverflow(*s, view->canvasSize);
    // A list that only scrolls sideways takes the ordinary wheel too (down moves right).
    const float sideways = s->vertical ? notches.x : notches.x - notches.y;
    Vec2 delta{0.f};
    if (over.x > 0.f) delta.x = sideways * kWheelStep / over.x;
    if (over.y > 0.f) delta.y = notches.y * kWheelStep / over.y;
    if (delta != Vec2(0.f)) s->ScrollBy(delta);
    return true;
}

bool HudInput::OnText(std::string_view utf8) {
    bh::InputField* f = focusedField();
    return f && f->TypeText(utf8);
}

bool HudInput::OnKey(HudKey key) {
    bh::InputField* f = focusedField();
    if (!f) return false;
    switch (key) {
        case HudKey::Backspace: {
            // Backspace takes the selected text away, or the last character.
            const std::string now = f->text();
            f->text(f->selected() ? std::string() : std::string(DropLastCharacter(now)));
            break;
        }
        case HudKey::Enter:
        case HudKey::Escape:
            Blur();
            break;
    }
    return true;
}

bool HudInput::WantsText() const { return focusedField() != nullptr; }

bh::InputField* HudInput::focusedField() const {
    bh::InputField* f = focused_.get();
    return f && f->IsInteractable() ? f : nullptr;
}

bool HudInput::Captures(Vec2 p) const { return down_ || TargetAt(Layout(), p) != nullptr; }

bh::InputField* HudInput::FieldAt(Vec2 p) const {
    const std::vector<HudNode> nodes = Layout();
    const HudNode* target = TargetAt(nodes, p);
    return target ? target->object->GetComponent<bh::InputField>() : nullptr;
}

bool HudInput::WidgetAt(Vec2 p) const {
    const std::vector<HudNode> nodes = Layout();
    const HudNode* target = TargetAt(nodes, p);
    if (!target) return false;
    const bh::GameObject& o = *target->object;
    return o.GetComponent<bh::Button>() || o.GetComponent<bh::Toggle>() ||
           o.GetComponent<bh::PressButton>() || o.GetComponent<bh::Slider>() ||
           o.GetComponent<bh::InputField>() || o.GetComponent<bh::ColorPicker>();
}

const bh::GameObject* HudInput::pressedObject() const {
    return down_ && !dragging_ ? target_.get() : nullptr;
}

}  // namespace brass::desktop
