#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh {
namespace {

using UiLayout = uitest::UiTest;

void ExpectRect(RectTransform::Rect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(UiLayout, WorldRectOfStretchedAndPointAnchorsNested) {
    const Vec2 canvasSize{1000.f, 500.f};
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& root = canvas.gameObject();
    root.GetComponent<RectTransform>()->anchoredPosition = {300.f,
                                                            300.f};  // a root canvas ignores its own layout
    ExpectRect(root.GetComponent<RectTransform>()->WorldRect(canvasSize), 0.f, 0.f, 1000.f, 500.f);

    // A panel stretched over the right half with a 10 px inset.
    GameObject& panel = MakeUiObject(root, "Panel", {0.5f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-20.f, -20.f});
    ExpectRect(panel.GetComponent<RectTransform>()->WorldRect(canvasSize), 510.f, 10.f, 480.f, 480.f);

    // A point-anchored box at the panel's top-left corner, pivot at its own top-left, nudged right and down.
    GameObject& icon = MakeUiObject(panel, "Icon", {0.f, 1.f}, {0.f, 1.f}, {5.f, -5.f}, {40.f, 30.f});
    icon.GetComponent<RectTransform>()->pivot = {0.f, 1.f};
    ExpectRect(icon.GetComponent<RectTransform>()->WorldRect(canvasSize), 515.f, 455.f, 40.f, 30.f);

    // Centred pivot and anchors: the box is centred on the parent plus the offset.
    GameObject& label = MakeUiObject(panel, "Label", Vec2(0.5f), Vec2(0.5f), {0.f, 100.f}, {200.f, 50.f});
    ExpectRect(label.GetComponent<RectTransform>()->WorldRect(canvasSize), 650.f, 325.f, 200.f, 50.f);

    // Stretched along x only, inside the point-anchored label; a plain object in between is skipped.
    GameObject& plain = CreateObject("plain", &label.transform());
    GameObject& bar = MakeUiObject(plain, "Bar", {0.f, 0.f}, {1.f, 0.f}, {0.f, 4.f}, {-10.f, 8.f});
    ExpectRect(bar.GetComponent<RectTransform>()->WorldRect(canvasSize), 655.f, 325.f, 190.f, 8.f);

    // A nested canvas lays out like any other box.
    GameObject& sub = MakeUiObject(panel, "Sub", Vec2(0.f), Vec2(1.f), Vec2(0.f), Vec2(0.f));
    sub.AddComponent<Canvas>();
    ExpectRect(sub.GetComponent<RectTransform>()->WorldRect(canvasSize), 510.f, 10.f, 480.f, 480.f);

    // Siblings: the order is the draw order.
    panel.GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &panel.transform());
    icon.GetComponent<RectTransform>()->SetAsLastSibling();
    EXPECT_EQ(panel.transform().children().back(), &icon.transform());
    icon.GetComponent<RectTransform>()->SetAsFirstSibling();
    EXPECT_EQ(icon.GetComponent<RectTransform>()->GetSiblingIndex(), 0);
    label.GetComponent<RectTransform>()->SetSiblingIndex(2);
    EXPECT_EQ(panel.transform().GetChild(2), &label.transform());
}

TEST_F(UiLayout, CanvasScaleFactor) {
    Canvas& c = MakeCanvas("HUD");
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1920.f, 1080.f}, 0.5f, 1.f},
        {{1280.f, 720.f}, 0.5f, 2.f / 3.f},
        {{3840.f, 2160.f}, 0.f, 2.f},
        // A tall phone screen: width ratio 0.5625, height ratio 16/9.
        {{1080.f, 1920.f}, 0.5f, 1.f},
        {{1080.f, 1920.f}, 0.f, 0.5625f},
        {{1080.f, 1920.f}, 1.f, 1920.f / 1080.f},
        {{1080.f, 1920.f}, 0.25f, std::pow(0.5625f, 0.5f)},
        {{0.f, 1080.f}, 0.5f, 1.f},  // degenerate
    };
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.ScaleFactor(k.screen), k.expected, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " " << k.match;
    }
    c.matchWidthOrHeight = 0.5f;
    const Vec2 size = c.CanvasSize({1280.f, 720.f});
    EXPECT_NEAR(size.x, 1920.f, 1e-2f);
    EXPECT_NEAR(size.y, 1080.f, 1e-2f);
}

TEST_F(UiLayout, GridPlacesShownChildrenInRowsAndGrowsToHoldThem) {
    const Vec2 canvasSize{1000.f, 1000.f};
    Canvas& canvas = MakeCanvas("HUD");
    // A list box along the top of the canvas, as a scroll view's content is.
    GameObject& list =
        MakeUiObject(canvas.gameObject(), "List", {0.f, 1.f}, {1.f, 1.f}, Vec2(0.f), Vec2(0.f));
    list.GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.cellSize = {200.f, 100.f};
    grid.spacing = {10.f, 20.f};
    grid.padding = 5.f;
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(&MakeUiObject(list, "Cell", Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(1.f)));
    CreateObject("NoBox", &list.transform());  // not a UI object: neither placed nor counted
    cells[1]->SetActive(false);                // a hidden child leaves no gap
    grid.Arrange();
    const struct {
        int cell;
        float x, y;
    } placed[] = {{0, 5.f, 895.f}, {2, 215.f, 895.f}, {3, 425.f, 895.f}, {4, 5.f, 775.f}, {5, 215.f, 775.f}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.cell);
        ExpectRect(
            cells[static_cast<std::size_t>(p.cell)]->GetComponent<RectTransform>()->WorldRect(canvasSize),
            p.x, p.y, 200.f, 100.f);
    }
    // Two rows: padding, a row, the spacing, a row, padding.
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->WorldRect(canvasSize).height, 230.f);
    cells[1]->SetActive(true);
    cells[5]->SetActive(false);
    cells[4]->SetActive(false);
    grid.Arrange();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->WorldRect(canvasSize).height, 230.f);
    cells[3]->SetActive(false);
    grid.Arrange();
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->WorldRect(canvasSize).height, 110.f)
        << "one row left";
}

}  // namespace
}  // namespace bh
