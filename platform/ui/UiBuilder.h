#pragma once
// Compact construction of UI trees in content code. Every made object has a RectTransform; `anchoredPos` and
// `size` are in canvas pixels about a point anchor at the parent's centre unless anchors are given.
#include <functional>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Color.h"

namespace bh {

class GameObject;
class Button;
class Canvas;
class Image;
class Text;

/// A new object under `parent` with a RectTransform set from the arguments.
GameObject& MakeUiObject(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 anchoredPos, Vec2 size);
/// A root object (in the current engine's scene) with a Canvas and a RectTransform.
Canvas& MakeCanvas(std::string name, int sortingOrder = 0);
/// A text box under `parent` (a point anchor at its centre).
Text& MakeText(GameObject& parent, std::string name, std::string text, Vec2 anchoredPos = Vec2(0.f),
               Vec2 size = Vec2(300.f, 60.f), int fontSize = 36);
/// A button with an Image behind it and a child "Label" Text that fills it.
Button& MakeButton(GameObject& parent, std::string name, std::string label, Vec2 anchoredPos = Vec2(0.f),
                   Vec2 size = Vec2(240.f, 80.f), std::function<void()> onClick = {});
Image& MakeImage(GameObject& parent, std::string name, std::string sprite, Vec2 anchoredPos = Vec2(0.f),
                 Vec2 size = Vec2(100.f), Color color = Color::White());
/// An Image that fills `parent`, for backgrounds and dimmers.
Image& MakePanel(GameObject& parent, std::string name, Color color);

}  // namespace bh
