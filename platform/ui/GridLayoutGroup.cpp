/*
 * Each pass works out every cell position and the box's own height afresh from the child order,
 * keeping nothing between passes.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bh {

void GridLayoutGroup::Arrange() {
    const int perRow = std::max(columns, 1);
    int placed = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        auto* rect = o.GetComponent<RectTransform>();
        // A skipped child does not advance `placed`, so the later ones close up the gap.
        if (!rect || !o.activeSelf() || o.destroying()) continue;
        const int col = placed % perRow, row = placed / perRow;
        rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.f, 1.f);
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {padding + static_cast<float>(col) * (cellSize.x + spacing.x),
                                  -(padding + static_cast<float>(row) * (cellSize.y + spacing.y))};
        ++placed;
    }
    auto* own = GetComponent<RectTransform>();
    if (!own || own->anchorMin.y != own->anchorMax.y) return;
    // Rounds up: 7 children at 3 a row give (7 + 2) / 3 = 3 rows, and none give 0.
    const int rows = (placed + perRow - 1) / perRow;
    own->sizeDelta.y = 2.f * padding + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
}

}  // namespace bh
