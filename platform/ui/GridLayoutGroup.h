#pragma once
// Lays out the active children of its object in a grid: `columns` cells a row, left to right, rows from the
// top down, starting `padding` inside its top-left corner. Every child is given the cell's size and anchored
// at that corner. The box's own height follows the rows (when its anchors are level vertically), so a scroll
// view over it knows how far its content reaches. Children without a RectTransform are left alone.
// Arranged once a frame, after the tweens (LateUpdate), and whenever Arrange is called.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace bh {

class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100.f};  ///< [canvas pixels] of every child
    Vec2 spacing{0.f};     ///< [canvas pixels] between two cells across and down
    float padding = 0.f;   ///< [canvas pixels] around the cells
    int columns = 1;       ///< cells a row; less than 1 counts as 1

    /// Places the children now.
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace bh
