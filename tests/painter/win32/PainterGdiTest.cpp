/*
 * Runs painters on a GDI memory surface and checks the pixels they leave. The caret tests flash
 * over a known background and measure the box of pixels that differ from it. The last test draws
 * four tab looks at four positions, with MakeGdiTabLook choosing the painter and DrawTabStrip
 * supplying the widgets, then a money column, and saves the picture for viewing after checking
 * only that each look drew something in magenta.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "painter/painters/CLQBackgroundPainterDefaultChat.h"
#include "painter/painters/CLQBackgroundPainterDefaultSheet.h"
#include "painter/painters/CLQBackgroundPainterDefaultTabPages.h"
#include "painter/painters/CLQBackgroundPainterDefaultTool.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQShowPainterMoney.h"
#include "painter/support/PainterTestWidget.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

namespace {

// The caret is drawn in XOR mode: two flashes put every pixel back.
TEST(PainterGdiTest, TwoFlashesLeaveThePixelsAsTheyWere)
{
    GdiMemorySurface surface(40, 30);
    surface.Fill(0x00C0D0E0);
    CLQFlashPainterDefault flash;
    const CGPRect rect(10, 5, 20, 25);
    flash.Flash(&surface.Front(), 0, &rect, 0);
    const CGPRect drawn = surface.BoundsNot(0xC0D0E0);
    // The box's right side is exclusive: the caret is one pixel wide, at the rectangle's right
    // edge, x = 20.
    EXPECT_EQ(drawn.left, 20);
    EXPECT_EQ(drawn.right, 21);
    flash.Flash(&surface.Front(), 0, &rect, 0);
    EXPECT_TRUE(surface.BoundsNot(0xC0D0E0).IsNull());
    // Left of the surface and back: the erasing draw hits the same pixels.
    const CGPRect outside(-15, 5, -5, 25);
    // This rectangle is flashed only once, so a pixel it left on the surface would stay and fail
    // the last check.
    flash.Flash(&surface.Front(), 0, &outside, 0);
    flash.Flash(&surface.Front(), 0, &rect, 0);
    flash.Flash(&surface.Front(), 0, &rect, 0);
    EXPECT_TRUE(surface.BoundsNot(0xC0D0E0).IsNull());
}

TEST(PainterGdiTest, TheUnderlineCaretIsOneLineFiveAboveTheBottom)
{
    GdiMemorySurface surface(40, 30);
    surface.Fill(0x00FFFFFF);
    CLQFlashPainterDefault flash(CLQFlashPainterDefault::CaretShape::Underline);
    const CGPRect rect(5, 0, 35, 25);
    flash.Flash(&surface.Front(), 0, &rect, 0);
    const CGPRect drawn = surface.BoundsNot(0xFFFFFF);
    // Counted from the rectangle, the top is 25 - 5 = 20, the left 5 + 3 = 8, and the right may
    // reach at most 35 - 2 = 33.
    EXPECT_EQ(drawn.top, 20);
    EXPECT_EQ(drawn.bottom, 21);
    EXPECT_EQ(drawn.left, 8);
    EXPECT_LE(drawn.right, 33);
}

std::unique_ptr<CLQTabPagesPainterBase> MakeGdiTabLook(int look, uint8_t position)
{
    switch (look) {
    case 0:
        return std::make_unique<CLQBackgroundPainterDefaultTabPages>(position);
    case 1:
        return std::make_unique<CLQBackgroundPainterDefaultSheet>(position);
    case 2:
        return std::make_unique<CLQBackgroundPainterDefaultTool>(position);
    default:
        return std::make_unique<CLQBackgroundPainterDefaultChat>(position);
    }
}

// A strip of three tabs, the middle one selected, in a 150 x 100 cell.
void DrawTabStrip(IGPSurface& surface, int look, uint8_t position, int cellLeft, int cellTop)
{
    // The strip is handed to the three tab widgets as a bare pointer, so it must live until the
    // loop is done.
    auto strip = MakePainterTestWidget(0);
    strip->m_seatCount = 3;
    const bool vertical = position == 0 || position == 2;
    for (int32_t index = 0; index < 3; ++index) {
        auto tab = MakeGdiTabLook(look, position);
        tab->SetLineColor(0xFF404040);
        auto widget = MakePainterTestWidget(vertical ? 1 : 0, index, strip.Get());
        WidgetStateRecord state;
        state.selected = index == 1 ? 1 : 0;
        PainterContext context{0, widget.Get(), &state, nullptr, nullptr};
        // Tabs are 2 pixels apart: 28 - 26 down, 44 - 42 across. The third ends at 92 of 100 or
        // 140 of 150, inside the cell.
        const CGPRect rect =
            vertical
                ? CGPRect(cellLeft + 40, cellTop + 10 + 28 * index, cellLeft + 64, cellTop + 36 + 28 * index)
                : CGPRect(cellLeft + 10 + 44 * index, cellTop + 40, cellLeft + 52 + 44 * index, cellTop + 62);
        tab->Draw(&surface, &rect, &context);
    }
}

TEST(PainterGdiTest, TabLooksAndAMoneyColumnForAPerson)
{
    GdiMemorySurface surface(620, 460);
    surface.Fill(0x00FFFFFF);
    // The cells form a 4 x 4 grid with one look per row, ending at y = 405, where the money rows
    // begin; four rows of 13 end at 457, inside the 460.
    for (int look = 0; look < 4; ++look)
        for (uint8_t position = 0; position < 4; ++position)
            DrawTabStrip(surface.Front(), look, position, 150 * position + 5, 100 * look + 5);
    CLQShowPainterMoney money;
    const char* amounts[] = {"12.5", "7", "", "1234567.89"};
    for (int row = 0; row < 4; ++row) {
        // The amounts are string literals, so the painter must not write through this pointer.
        PainterContext context{0, nullptr, nullptr, const_cast<char*>(amounts[row]), nullptr};
        const CGPRect rect(5, 405 + 13 * row, 5 + 11 * 12, 405 + 13 * row + 13);
        money.Draw(&surface.Front(), &rect, &context);
    }
    // Something of each look's row was drawn in the default magenta brush.
    for (int look = 0; look < 4; ++look) {
        SCOPED_TRACE(look);
        bool magenta = false;
        for (int y = 100 * look + 5; y < 100 * look + 105 && !magenta; ++y)
            for (int x = 0; x < 600 && !magenta; ++x)
                magenta = (surface.Pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
        EXPECT_TRUE(magenta);
    }
    EXPECT_TRUE(surface.SavePng("painter_tab_looks"));
}

} // namespace
