#include <windows.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPGridding.h"
#include "WindowSwatch.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

namespace {

// A widget that holds the grid's layout directly, scrolled 20 pixels down.
class GridScrollHolder final : public CLQWidgetRect
{
public:
    GridScrollHolder() : CLQWidgetRect(1) {}

    void GetScrollOffset(int32_t* x, int32_t* y) override
    {
        *x = 0;
        *y = -20;
    }

private:
    ~GridScrollHolder() override = default;
};

constexpr uint32_t kGridRed = 0xFF0000FF; // colours: red in bits 0-7
constexpr uint32_t kGridGreen = 0xFF00FF00;
constexpr uint32_t kGridBlue = 0xFFFF0000;
constexpr uint32_t kGridYellow = 0xFF00FFFF;

// A vertical box of rows 32, 48 and 40 high over 120 x 112; its middle row is a horizontal
// box of two leaves 40 and 60 wide. A 2 x 2 grid brush of red, green / blue, yellow
// follows the box.
class GriddingFillTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Sized(box.Get(), 0, 32);
        Sized(row.Get(), 40, 48);
        Sized(row.Get(), 60, 48);
        box->InsertChild(row.Get(), false);
        Sized(box.Get(), 0, 40);
        const CGPRect area(0, 0, 120, 112);
        ArrangeWidget(box.Get(), &area, 0, nullptr);
        box->SetParent(holder.Get());
    }
    void TearDown() override { box->SetParent(nullptr); }

    // A leaf in the layout whose seat fixes its width (0: measured) and height.
    static void Sized(CLKLayoutBox* layout, int32_t width, int32_t height)
    {
        IGPWidgetSeatImpl* seat = layout->InsertChild(MakeRef<WindowSwatch>(0xFF808080).Get(), false);
        if (width > 0)
            seat->SetHorzMode(1, width);
        seat->SetVertMode(1, height);
    }

    // The brush filled over the surface, its gridding flags given.
    void FillWith(bool noNested, bool overScroller)
    {
        auto* grid = new CGPBrushGrid{new CGPBrush[4], 4, 2 | 2 << CGPBrushGrid::kColumnsShift, 0};
        const uint32_t colors[] = {kGridRed, kGridGreen, kGridBlue, kGridYellow};
        for (int i = 0; i < 4; ++i)
            grid->brushes[i].SetColor(colors[i]);
        if (noNested)
            grid->countWord |= CGPBrushGrid::kNoNestedLayouts;
        CGPBrush brush;
        brush.SetGrid(grid);
        brush.SetGridding(reinterpret_cast<uintptr_t>(box->GetGridding(nullptr)), overScroller);
        surface.Fill(0x00FFFFFF);
        surface.BackEnd().FillRect(0, 0, 120, 112, &brush);
    }

    std::string Row(int y) const
    {
        return surface.Picture(
            CGPRect(0, y, 120, y + 1),
            {{0xFFFFFF, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}, {0xFFFF00, 'y'}});
    }

    GdiMemorySurface surface{120, 112};
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<GridScrollHolder> holder = MakeRef<GridScrollHolder>();
};

const std::string kGridRowRed = std::string(120, 'r') + "/";
const std::string kGridRowNested = std::string(40, 'r') + std::string(60, 'g') + std::string(20, 'b') + "/";
const std::string kGridRowBlue = std::string(120, 'b') + "/";
const std::string kGridRowEmpty = std::string(120, '.') + "/";

// Rows follow the box's rows; the middle row is laid by its own box over the outer row,
// whose last 20 pixels keep the outer row's colour; below the last row nothing is filled.
TEST_F(GriddingFillTest, GridBrushesFollowTheLayoutsRowsAndColumns)
{
    struct Case
    {
        const char* name;
        bool noNested;
        bool overScroller;
        int y;
        std::string expected;
    };
    const Case kCases[] = {
        {"first row", false, false, 31, kGridRowRed},
        {"nested row", false, false, 32, kGridRowNested},
        {"nested row's end", false, false, 79, kGridRowNested},
        {"third row", false, false, 80, kGridRowRed},
        {"third row cut at the bottom", false, false, 111, kGridRowRed},
        {"no nested layouts", true, false, 32, kGridRowBlue},
        {"scrolled: first row", false, true, 11, kGridRowRed},
        {"scrolled: nested row", false, true, 12, kGridRowNested},
        {"scrolled: third row", false, true, 60, kGridRowRed},
        {"scrolled: past the rows", false, true, 100, kGridRowEmpty},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FillWith(c.noNested, c.overScroller);
        EXPECT_EQ(Row(c.y), c.expected);
    }
    FillWith(false, true);
    EXPECT_TRUE(surface.SavePng("grid-brush-follows-layout"));
}

} // namespace
