/*
 * Builds each widget on a MakeUiObject base, adds its components and returns the main one for
 * further setup. MakeCanvas stands apart because it has no parent to take a layer or a place from.
 * Arguments are applied directly, so no layout pass runs here.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

GameObject& MakeUiObject(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 anchoredPos, Vec2 size) {
    GameObject& o = CreateObject(std::move(name), &parent.transform());
    // The layer is copied once; changing the parent's layer later does not reach the child through
    // this code.
    o.layer = parent.layer;
    RectTransform& r = o.AddComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // The pivot keeps its default of 0.5, so with a point anchor this offset places the centre of
    // the box: a 300 by 60 box at offset 0 in an 800 by 600 parent has its corner at (250, 270).
    r.anchoredPosition = anchoredPos;
    r.sizeDelta = size;
    return o;
}

Canvas& MakeCanvas(std::string name, int sortingOrder) {
    GameObject& o = CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

Text& MakeText(GameObject& parent, std::string name, std::string text, Vec2 anchoredPos, Vec2 size,
               int fontSize) {
    GameObject& o = MakeUiObject(parent, std::move(name), Vec2(0.5f), Vec2(0.5f), anchoredPos, size);
    Text& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
}

Button& MakeButton(GameObject& parent, std::string name, std::string label, Vec2 anchoredPos, Vec2 size,
                   std::function<void()> onClick) {
    GameObject& o = MakeUiObject(parent, std::move(name), Vec2(0.5f), Vec2(0.5f), anchoredPos, size);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    // Anchors at 0 and 1 with zero size make the label follow the button's rectangle, even if the
    // button is resized later.
    GameObject& l = MakeUiObject(o, "Label", Vec2(0.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
    Text& t = l.AddComponent<Text>();
    t.text = std::move(label);
    t.color = Color::Black();
    // The default `onClick` is empty and registers nothing.
    if (onClick) b.AddListener(std::move(onClick));
    return b;
}

Image& MakeImage(GameObject& parent, std::string name, std::string sprite, Vec2 anchoredPos, Vec2 size,
                 Color color) {
    GameObject& o = MakeUiObject(parent, std::move(name), Vec2(0.5f), Vec2(0.5f), anchoredPos, size);
    Image& i = o.AddComponent<Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    return i;
}

Image& MakePanel(GameObject& parent, std::string name, Color color) {
    // The same stretch as a button's label, so the panel needs no size argument.
    GameObject& o = MakeUiObject(parent, std::move(name), Vec2(0.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
    Image& i = o.AddComponent<Image>();
    i.color = color;
    return i;
}

}  // namespace bh
