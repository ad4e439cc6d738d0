/*
 * Checks the ruler painter by the exact calls it makes on a surface. It walks along the rectangle
 * in steps of 4, draws ticks up from the bottom edge, puts a number beside every tenth position
 * and can close with a base line. FontSpy adds the font and alignment to the logged texts, so a
 * single string comparison covers them too.
 */
#include "gui/painting/painters/CLQRulerPainterDefault.h"

#include <string>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// Logs texts without the format's address, followed by the font's size, colour and angle.
class FontSpy final : public SpySurface
{
public:
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override
    {
        // The base class has to log first, because the lines below edit the entry it has just
        // appended.
        SpySurface::DrawText(rect, text, format);
        std::string& last = calls.back();
        // The format's address differs from run to run; cutting from the last comma leaves text
        // that can be compared.
        last.erase(last.rfind(','));
        const CGPFont* font = format->font;
        last += " font " + std::to_string(font->GetSize()) + "," + std::to_string(font->GetTextColor()) +
                "," + std::to_string(font->GetAngle()) + " align " + std::to_string(format->horizontalAlign) +
                "," + std::to_string(format->verticalAlign);
    }
};

std::string Tick(int x, int top, int bottom)
{
    return "DrawLine " + std::to_string(x) + "," + std::to_string(top) + "," + std::to_string(x) + "," +
           std::to_string(bottom) + ",pen(1,1,0,00000000)";
}

TEST(CLQRulerPainterDefaultTest, DrawsNumberedTicksFromTheLeftEdge)
{
    CLQRulerPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1021);
    EXPECT_STREQ(painter.GetTypeName(), "ruler");
    EXPECT_EQ(painter.GetTickLength(), 21);
    EXPECT_FALSE(painter.GetBaseLine());
    FontSpy spy;
    const CGPRect rect(0, 0, 100, 30);
    painter.Draw(&spy, &rect, nullptr);
    // Position 10 lies at x = 40. With the bottom at 30, the fifth tick is 10 long, the tenth 13,
    // the fourth, sixth and eighth 8 and the others 6. A number's box starts at the full tick
    // length, 30 - 21 = 9, and runs from x + 2 to x + 38.
    const Calls expected = {
        "DrawText (2,9,38,30),\"0\" font 8,0,0 align 0,0",
        Tick(4, 24, 30),
        Tick(8, 24, 30),
        Tick(12, 24, 30),
        Tick(16, 22, 30),
        Tick(20, 20, 30),
        Tick(24, 22, 30),
        Tick(28, 24, 30),
        Tick(32, 22, 30),
        Tick(36, 24, 30),
        "DrawText (42,9,78,30),\"10\" font 8,0,0 align 0,0",
        Tick(40, 17, 30),
    };
    ASSERT_GE(spy.calls.size(), expected.size());
    EXPECT_EQ(Calls(spy.calls.begin(), spy.calls.begin() + expected.size()), expected);
    // 25 positions, 3 of them numbered; no tick at x = 0.
    EXPECT_EQ(spy.calls.size(), 27u);
}

TEST(CLQRulerPainterDefaultTest, TheFirstTickIsFullLengthAndTheBaseLineOptional)
{
    CLQRulerPainterDefault painter;
    painter.SetColor(0xFF0000FF);
    painter.SetBaseLine(true);
    FontSpy spy;
    const CGPRect rect(10, 0, 110, 30);
    painter.Draw(&spy, &rect, nullptr);
    ASSERT_GE(spy.calls.size(), 3u);
    EXPECT_EQ(spy.calls[0],
              "DrawText (12,9,48,30),\"0\" font 8," + std::to_string(0xFF0000FFu) + ",0 align 0,0");
    // Here the first position is at x = 10 and not 0, so its tick is drawn, from 30 - 21 = 9 down
    // to 30.
    EXPECT_EQ(spy.calls[1], "DrawLine 10,9,10,30,pen(1,1,0,FF0000FF)");
    EXPECT_EQ(spy.calls.back(), "DrawLine 10,30,110,30,pen(1,1,0,FF0000FF)");
}

TEST(CLQRulerPainterDefaultTest, TheTickLengthKeepsTheBaseLineBit)
{
    CLQRulerPainterDefault painter;
    painter.SetBaseLine(true);
    painter.SetTickLength(-1);
    // Tick length and base line flag share one 32-bit value: -1 has all bits set, and only the low
    // 31 are taken as the length.
    EXPECT_EQ(painter.GetTickLength(), 0x7FFFFFFF);
    EXPECT_TRUE(painter.GetBaseLine());
    painter.SetTickLength(7);
    EXPECT_EQ(painter.GetTickLength(), 7);
    EXPECT_TRUE(painter.GetBaseLine());
    painter.SetBaseLine(false);
    EXPECT_EQ(painter.GetTickLength(), 7);
}

TEST(CLQRulerPainterDefaultTest, TheLongestTicksAtNegativeCoordinatesStayInRange)
{
    CLQRulerPainterDefault painter;
    painter.SetTickLength(0x7FFFFFFF);
    painter.SetBaseLine(true);
    FontSpy spy;
    const CGPRect rect(-20, -40, -4, -10);
    painter.Draw(&spy, &rect, nullptr);
    ASSERT_EQ(spy.calls.size(), 2u);
    // The exact top, -10 - 2147483647, is below the 32-bit range and is held at its lowest value.
    // The other call is the base line; none of the ticks at these negative positions is drawn.
    EXPECT_EQ(spy.calls[0].rfind("DrawText (-18,-2147483648,18,-10),\"0\"", 0), 0u) << spy.calls[0];
    const CGPRect edge(INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MAX);
    spy.calls.clear();
    painter.Draw(&spy, &edge, nullptr);
    // Positions INT32_MAX - 5 and INT32_MAX - 1 fit and the next would overflow, which leaves one
    // number, two ticks and the base line.
    EXPECT_EQ(spy.calls.size(), 4u);
}

} // namespace
