/*
 * Drives painters against a recording surface and compares the logged calls as text, so an
 * expectation pins coordinates, pen and drawing order at once. A painter comes from the default
 * provider by type name or is built on the stack, and it learns the direction only through the
 * widget placed in the context. The log is read after the draw, so it stays usable once the
 * painter is gone. Painters made by the provider are handed back to DeleteMadePainter.
 */
#include <string>

#include <gtest/gtest.h>

#include "GP/CGPTextFormat.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Calls = SpySurface::Calls;

// A widget of a fixed direction: 0 horizontal, 1 vertical.
class DirectedWidget final : public TestWidget
{
public:
    explicit DirectedWidget(uint8_t direction) : m_direction(direction) {}

protected:
    uint8_t GetOwnDirection() override { return m_direction; }

private:
    uint8_t m_direction;
};

// The registered painter of the type drawn for a widget of the direction.
Calls DrawFor(IGPPainter* painter, uint8_t direction, const CGPRect& rect, SpySurface& spy)
{
    // The context holds a bare pointer, so the widget must live until Draw returns; the adopted
    // reference frees it at the end of this function.
    RefPtr<DirectedWidget> widget = RefPtr<DirectedWidget>::Adopt(new DirectedWidget(direction));
    PainterContext context{0, widget.Get(), nullptr, nullptr, nullptr};
    painter->Draw(&spy, &rect, &context);
    // The log is copied out but not cleared, so a surface used for a second draw would answer both
    // draws.
    return spy.calls;
}

// Makes a fresh painter and a fresh surface for each call, so the answer holds a single draw. The
// type must be registered, as the painter is used straight away.
Calls DrawRegistered(const char* type, uint8_t direction, const CGPRect& rect)
{
    IGPPainter* painter = GetDefaultPainterProvider()->GetPainter(type, nullptr, nullptr, 0);
    SpySurface spy;
    DrawFor(painter, direction, rect, spy);
    DeleteMadePainter(painter);
    return spy.calls;
}

TEST(DefaultPaintersTest, SeparatorsFollowTheWidgetsDirection)
{
    const std::string first = "pen(1,1,0,FF8A8A8A)";
    const std::string second = "pen(1,1,0,FFDFDFDF)";
    // The first line's x fits (width - 1) / 2 rounded down: width 2 gives 0 and width 5 gives 2.
    // The second line stands one to the right, and both run the full height.
    EXPECT_EQ(DrawRegistered("separator", 1, CGPRect(0, 0, 2, 10)),
              (Calls{"DrawLine 0,0,0,10," + first, "DrawLine 1,0,1,10," + second}));
    EXPECT_EQ(DrawRegistered("separator", 1, CGPRect(0, 0, 5, 10)),
              (Calls{"DrawLine 2,0,2,10," + first, "DrawLine 3,0,3,10," + second}));
    EXPECT_EQ(DrawRegistered("separator", 0, CGPRect(0, 0, 10, 2)),
              (Calls{"DrawLine 0,0,10,0," + first, "DrawLine 0,1,10,1," + second}));

    // Built on the stack instead of by the provider, so it must not go to DeleteMadePainter. It
    // draws at the same places as the registered separator but uses the first pen for both lines.
    CLQSeparatorPainterDefaultMoney money;
    SpySurface spy;
    EXPECT_EQ(DrawFor(&money, 1, CGPRect(0, 0, 2, 10), spy),
              (Calls{"DrawLine 0,0,0,10," + first, "DrawLine 1,0,1,10," + first}));
}

// Logs a text's box and the font's angle instead of the format's address.
class AngleSpy final : public SpySurface
{
public:
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override
    {
        // The font's angle is read during the call, so the log needs neither format nor font
        // afterwards.
        calls.push_back("DrawText (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                        std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")," + text +
                        " angle " + std::to_string(format->font->GetAngle()));
    }
};

TEST(DefaultPaintersTest, AVerticalRulerExchangesTheAxes)
{
    IGPPainter* ruler = GetDefaultPainterProvider()->GetPainter("ruler", nullptr, nullptr, 0);
    AngleSpy spy;
    const Calls calls = DrawFor(ruler, 1, CGPRect(0, 0, 30, 100), spy);
    DeleteMadePainter(ruler);
    // Asserted before the indexing below. The count fits 24 lines at 4, 8 and so on to 96, plus
    // the labels 0, 10 and 20.
    ASSERT_EQ(calls.size(), 27u);
    EXPECT_EQ(calls[0], "DrawText (9,2,30,38),0 angle 90");
    EXPECT_EQ(calls[1], "DrawLine 24,4,30,4,pen(1,1,0,00000000)");
    // Ten steps of 4 move the label down by 40: 2 becomes 42 and 38 becomes 78. The line at 40 is
    // 13 long, from 17 to 30, where the one at 4 is only 6 long.
    EXPECT_EQ(calls[10], "DrawText (9,42,30,78),10 angle 90");
    EXPECT_EQ(calls[11], "DrawLine 17,40,30,40,pen(1,1,0,00000000)");

    AngleSpy across;
    IGPPainter* flat = GetDefaultPainterProvider()->GetPainter("ruler", nullptr, nullptr, 0);
    const Calls horizontal = DrawFor(flat, 0, CGPRect(0, 0, 100, 30), across);
    DeleteMadePainter(flat);
    ASSERT_FALSE(horizontal.empty());
    // The same numbers as the vertical label (9,2,30,38) with x and y exchanged, and the text no
    // longer turned.
    EXPECT_EQ(horizontal[0], "DrawText (2,9,38,30),0 angle 0");
}

} // namespace
