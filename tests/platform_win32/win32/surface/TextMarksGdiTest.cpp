// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <cstdint>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <gtest/gtest.h>

namespace {

// C = 0xFF3264C8 and C' = 0xFF7E7E7E as the DIB holds them: blue in the low byte.
constexpr uint32_t kText = 0xC86432;
constexpr uint32_t kGrey = 0x7E7E7E;

// A sample of the text marks drawn through the surface front on GDI, read back pixel by pixel.
class TextMarksGdiTest : public ::testing::Test
{
protected:
    // The context only points at the fixture's font and bag, so both have to live as long as it is
    // used. The font colour has red in its low byte, the DIB has blue there: 0x3264C8 is read back
    // as 0xC86432, which is kText.
    void SetUp() override
    {
        surface.Fill(0x00FFFFFF);
        font.SetTextColor(0xFF3264C8);
        context.item = &font;
        context.params = &bag;
    }

    // Replace lets one test draw several marks in turn. Other parameters, such as "size", stay in
    // the bag from one call to the next.
    void Draw(const char* mark, const CGPRect& rect)
    {
        bag.SetString("n", mark, BDSetMode::Replace);
        painter.Draw(&surface.Front(), &rect, &context);
    }

    std::string Picture(const CGPRect& rect)
    {
        return surface.Picture(rect, {{0xFFFFFF, '.'}, {kText, '#'}, {kGrey, '+'}});
    }

    GdiMemorySurface surface{48, 48};
    CLQEditPainterDefault painter;
    CLQBDPropBag bag{CaseFold::Off};
    CGPFont font;
    PainterContext context{};
};

TEST_F(TextMarksGdiTest, TabArrowInTheLightGrey)
{
    const bool last = true;
    bag.SetBool("last", &last);
    Draw("tab", CGPRect(0, 0, 20, 10));
    // Seven rows, y 2 to 8, as right and bottom are exclusive. The shaft in the fourth row is y 5,
    // halfway down the 10 pixel rectangle.
    EXPECT_EQ(Picture({0, 2, 20, 9}), "..................../"
                                      "................+.../"
                                      ".................+../"
                                      ".+++++++++++++++++../"
                                      ".................+../"
                                      "................+.../"
                                      "..................../");
}

TEST_F(TextMarksGdiTest, PasswordDotIsAFilledSquare)
{
    Draw("password", CGPRect(0, 0, 10, 20));
    // An 8 x 8 square centred in 10 x 20, with 1 pixel left at each side and 6 above and below.
    // The corner pixel (1, 6) shows that it is not rounded.
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(1, 6, 9, 14));
    EXPECT_EQ(surface.Pixel(4, 9) & 0xFFFFFF, kText);
    EXPECT_EQ(surface.Pixel(1, 6) & 0xFFFFFF, kText);
}

TEST_F(TextMarksGdiTest, ExpanderBoxWithPlus)
{
    Draw("openshut", CGPRect(10, 10, 40, 40));
    // A 13 x 13 box at the left edge, ending one pixel above the bottom. Its centre is (16, 32),
    // so (14, 32) lies on the horizontal stroke, (16, 29) on the vertical one and (14, 29) on
    // neither.
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(10, 26, 23, 39));
    EXPECT_EQ(surface.Pixel(10, 30) & 0xFFFFFF, kText) << "box side";
    EXPECT_EQ(surface.Pixel(14, 32) & 0xFFFFFF, kText) << "minus";
    EXPECT_EQ(surface.Pixel(16, 29) & 0xFFFFFF, kText) << "plus stroke";
    EXPECT_EQ(surface.Pixel(14, 29) & 0xFFFFFF, 0xFFFFFFu) << "inside the box";
}

TEST_F(TextMarksGdiTest, UnderlineBandAndSelection)
{
    const uint8_t size = 3;
    bag.SetByte("size", &size);
    Draw("underline", CGPRect(0, 0, 30, 20));
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(0, 16, 30, 19));
    // Without a fresh fill the underline's pixels would still count in the bounds of the
    // selection.
    surface.Fill(0x00FFFFFF);
    Draw("sel.back", CGPRect(2, 2, 12, 8));
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(2, 2, 12, 8));
    EXPECT_EQ(surface.Pixel(5, 5) & 0xFFFFFF, 0x316AC5u);
}

} // namespace
