/*
 * Checks how the money painter turns an amount in text form into digit cells. DrawMoney runs one
 * draw and reads the logged calls back into digits and vertical lines, which the tests compare by
 * position and colour. The amount first becomes a string of cents, whose digits fill cells of
 * equal width starting at the right edge. The last test covers the line colours, which are set by
 * property name and kept as indexes into a colour table shared with other code.
 */
#include "painter/painters/CLQShowPainterMoney.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "GP/IGPStyleSheetStack.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

// Entries keep the order in which the painter made its calls, so the first one belongs to the
// rightmost cell.
struct MoneyDrawing
{
    std::vector<std::pair<int, char>> digits;    // cell left, digit; right to left
    std::vector<std::pair<int, uint32_t>> lines; // x, colour; right to left
};

// Draws once and sorts the logged calls by their text. A test that needs its own character width
// passes a prepared surface; otherwise a fresh spy is used. The log is read from its start, so a
// passed surface should have no earlier calls in it.
MoneyDrawing DrawMoney(CLQShowPainterMoney& money, const char* amount, const CGPRect& rect,
                       WidgetStateRecord* state = nullptr, SpySurface* surface = nullptr)
{
    SpySurface own;
    SpySurface& spy = surface != nullptr ? *surface : own;
    // The context carries the amount as a pointer without const, so the cast is needed. The amount
    // may be null.
    PainterContext context{0, nullptr, state, const_cast<char*>(amount), nullptr};
    money.Draw(&spy, &rect, &context);
    MoneyDrawing drawing;
    for (const std::string& call : spy.calls) {
        int l, t, r, b;
        char digit;
        unsigned color;
        // A result of 5 means that the four coordinates and the first character of the text were
        // read. Signed coordinates let cells left of 0 through. Lines count only when drawn with a
        // pen of style 1 and width 1.
        if (std::sscanf(call.c_str(), "DrawText (%d,%d,%d,%d),\"%c\"", &l, &t, &r, &b, &digit) == 5)
            drawing.digits.emplace_back(l, digit);
        else if (std::sscanf(call.c_str(), "DrawLine %d,%d,%d,%d,pen(1,1,0,%X)", &l, &t, &r, &b, &color) == 5)
            drawing.lines.emplace_back(l, color);
    }
    return drawing;
}

using Digits = std::vector<std::pair<int, char>>;

// Cells are 11 pixels wide here, so in a 110-pixel rectangle they start at 99, 88, 77 and so on.
// "12.5" becomes 1250 and is drawn as 0, 5, 2, 1 from the right. Further decimals are cut, not
// rounded: "3.456" gives 345. An empty or null amount draws as 000.
TEST(CLQShowPainterMoneyTest, AmountsInWholeCentsFromTheRight)
{
    const struct
    {
        const char* amount;
        Digits digits;
    } kCases[] = {
        {"12.5", {{99, '0'}, {88, '5'}, {77, '2'}, {66, '1'}}},
        {"7", {{99, '0'}, {88, '0'}, {77, '7'}}},
        {"", {{99, '0'}, {88, '0'}, {77, '0'}}},
        {nullptr, {{99, '0'}, {88, '0'}, {77, '0'}}},
        {"3.456", {{99, '5'}, {88, '4'}, {77, '3'}}},
        {"8.", {{99, '0'}, {88, '0'}, {77, '8'}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount != nullptr ? c.amount : "null");
        CLQShowPainterMoney money;
        EXPECT_EQ(DrawMoney(money, c.amount, CGPRect(0, 0, 110, 20)).digits, c.digits);
    }
}

// The part before the first dot is copied unchecked, so "-" and "abc" stay. Up to two digits
// follow from after the dot, ending at the first character that is not a digit, and zeros fill the
// rest: "-1.2.3" gives -1, then 2, then 0. Wholly empty text gets a leading 0, but ".5" gives just
// 50.
TEST(CLQShowPainterMoneyTest, CentsText)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"12.5", "1250"}, {"7", "700"},       {"", "000"},      {"12.", "1200"},
        {".5", "50"},     {"-1.2.3", "-120"}, {"abc", "abc00"}, {"1.x", "100"},
    };
    for (const auto& [amount, cents] : kCases)
        EXPECT_EQ(CLQShowPainterMoney::ToCents(amount), cents) << amount;
}

// Six cells of 11 pixels fill the 66. The line at 44, left of the two cents cells, is doubled by
// one at 43. The line at 11 closes a group of three whole digits and has its own colour. "1" fills
// three cells, yet the lines go on to the left edge.
TEST(CLQShowPainterMoneyTest, CellBordersInTheirColours)
{
    CLQShowPainterMoney money;
    const MoneyDrawing drawing = DrawMoney(money, "1", CGPRect(0, 0, 66, 20));
    const std::vector<std::pair<int, uint32_t>> lines = {
        {55, 0xFF626262}, {43, 0xFF0000C0}, {44, 0xFF0000C0}, {33, 0xFF008000},
        {22, 0xFF008000}, {11, 0xFF810000}, {0, 0xFF008000},
    };
    EXPECT_EQ(drawing.lines, lines);
}

// A 10-pixel rectangle cannot hold one 11-pixel cell and stays empty. From -5 to 50 there is room
// for exactly five cells, the last starting at 50 - 55 = -5, however long the amount is.
TEST(CLQShowPainterMoneyTest, OnlyWholeCellsInsideTheRectangle)
{
    CLQShowPainterMoney money;
    EXPECT_TRUE(DrawMoney(money, "5", CGPRect(0, 0, 10, 20)).lines.empty());
    const std::string digits(10240, '9');
    const MoneyDrawing drawing = DrawMoney(money, digits.c_str(), CGPRect(-5, 0, 50, 20));
    EXPECT_EQ(drawing.digits.size(), 5u);
    EXPECT_EQ(drawing.digits.back().first, -5);
}

// A stack that gives every widget a font with a size.
class SizedFontStack final : public IGPStyleSheetStack
{
public:
    void ApplyFontStyles(WidgetStateRecord*, CGPFont* font, IGPFontStyle*) override { font->SetSize(9); }
    void ApplyBrushStyles(WidgetStateRecord*, CGPBrush*, IGPBrushStyle*) override {}
    void ApplyPenStyles(WidgetStateRecord*, CGPPen*, IGPPenStyle*) override {}
};

// The cell is the character width plus 2, raised by 1 if that is even: 8 gives 10 and then 11, 7
// gives 9 and stays, 12 gives 14 and then 15. The font reaches the painter through the style
// sheets of the widget state.
TEST(CLQShowPainterMoneyTest, CellsAreTheWidthOfAPlusTwoMadeOdd)
{
    SizedFontStack stack;
    WidgetStateRecord state;
    state.styleSheets = &stack;
    for (auto [charWidth, cell] : {std::pair{8, 11}, std::pair{7, 9}, std::pair{12, 15}}) {
        SCOPED_TRACE(charWidth);
        CLQShowPainterMoney money;
        SpySurface spy;
        spy.charWidth = charWidth;
        const MoneyDrawing drawing = DrawMoney(money, "7", CGPRect(0, 0, 100, 20), &state, &spy);
        // Must be an ASSERT, because the next checks index the first two digits.
        ASSERT_GE(drawing.digits.size(), 2u);
        EXPECT_EQ(drawing.digits[0].first, 100 - cell);
        EXPECT_EQ(drawing.digits[1].first, 100 - 2 * cell);
    }
}

TEST(CLQShowPainterMoneyTest, ColoursSetByNameGoThroughTheSharedTable)
{
    CLQShowPainterMoney money;
    RefPtr<CLQValue> value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, 0));
    const uint32_t kinds[] = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C};
    // The loop index serves as the position in both arrays and as the Line value, so their order
    // has to follow the enum. The last name matches no special line and falls to the remaining
    // kind.
    const char* names[] = {"horn", "dollar", "comma", "anything"};
    for (int line = 0; line < CLQShowPainterMoney::kLineCount; ++line) {
        value->SetColor(&kinds[line], ',');
        EXPECT_EQ(money.SetProperty(names[line], value.Get(), 0, 0), kCallDone);
        const auto which = static_cast<CLQShowPainterMoney::Line>(line);
        EXPECT_NE(money.GetColorIndex(which), 0);
        EXPECT_EQ(money.GetLineColor(which), kinds[line]);
        const auto stored = static_cast<int32_t>(kinds[line]);
        // Looking the same colour up in the shared table must give the index the painter holds,
        // which shows that it did not keep a private copy.
        EXPECT_EQ(GetPainterColorTable()->GetIndex(&stored, 0, 0), money.GetColorIndex(which));
    }
    // The text is in red, green, blue order while the stored value has red in its lowest byte, so
    // #102030 becomes 0xFF302010. "x" is one more name that lands on the other line.
    money.SetPropertyText("x", "#102030");
    EXPECT_EQ(money.GetLineColor(CLQShowPainterMoney::kOtherLine), 0xFF302010u);
    // A missing name and a missing value give different answers. The text setter returns nothing,
    // so the check on the horn colour shows that a null text left it alone.
    EXPECT_EQ(money.SetProperty(nullptr, value.Get(), 0, 0), kCallNoProperty);
    EXPECT_EQ(money.SetProperty("horn", nullptr, 0, 0), kCallBadArgumentKind);
    money.SetPropertyText(nullptr, "#102030");
    money.SetPropertyText("horn", nullptr);
    EXPECT_EQ(money.GetLineColor(CLQShowPainterMoney::kHornLine), kinds[0]);
}

} // namespace
