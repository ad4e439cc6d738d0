/*
 * Drives a CLQMoney field with characters and key codes and checks its text, caret position, table
 * cells and drawing. The fixture's Make builds, seats and arranges a field, Type feeds it steps,
 * and the tests read the outcome through getters, cell rectangles or a recording surface. Places
 * are called words and count from the right: 0 is the hundredths, 1 the tenths, 2 the units, and
 * word w stands in column 2n-2-2w of row 1. Make has to run before money is used, since it creates
 * the field and gives its cells their rectangles.
 */
#include "gui/layouts/composites/CLQMoney.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainterBackground.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/elements/CLQSeparator.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/support/TestWidgets.h"
#include "tests/gui/painting/support/SpySurface.h"

namespace {

// The offset is what marks a key-down for OfferKey: Key(46) works as Delete, while the refusal
// test passes a bare 46 and gets false.
constexpr uint32_t Key(uint32_t virtualKey)
{
    return kMoneyKeyDown + virtualKey;
}

// One input step: a character when text is set, else a key-down.
struct MoneyInput
{
    // Type picks the call by whether this is null, so an empty string still counts as a character
    // and reaches OfferChar.
    const char* text;
    // Already offset by Key. It is read only when text is null, which is why Char can leave it 0.
    uint32_t key;
};

MoneyInput Char(const char* text)
{
    return {text, 0};
}
MoneyInput Down(uint32_t virtualKey)
{
    return {nullptr, Key(virtualKey)};
}

const CGPRect kMoneySeat{0, 0, 420, 40};

// A field of n positions under the window root, arranged at (0,0)-(420,40).
class CLQMoneyTest : public BehaviourRootTest
{
protected:
    // Replaces the field of an earlier call, so a test can call it once per case and start again
    // from 0.00 with the caret on the units. The minimum digit width is set before the arranging,
    // so that the cell rectangles read later are made with it.
    void Make(uint8_t positions)
    {
        money = RefPtr<CLQMoney>::Adopt(new CLQMoney(positions, 0, 1));
        money->SetDigitMinWidth(14);
        Seat(money.Get(), kMoneySeat);
        Start();
        const CGPRect rect(0, 0, kMoneySeat.Width(), kMoneySeat.Height());
        ArrangeWidget(money.Get(), &rect, 0, nullptr);
    }
    // Every step's answer, in order.
    std::vector<bool> Type(const std::vector<MoneyInput>& steps)
    {
        std::vector<bool> answers;
        // Each step adds exactly one answer, whichever call it takes, so callers can compare the
        // result with a vector as long as the step list.
        for (const MoneyInput& step : steps)
            answers.push_back(step.text != nullptr ? money->OfferChar(step.text, nullptr)
                                                   : money->OfferKey(step.key, 0, 1, nullptr));
        return answers;
    }
    // A null cell is skipped, and the caller then gets the rectangle as constructed instead of a
    // crash.
    CGPRect CellRect(int32_t row, int32_t column)
    {
        CGPRect rect;
        if (CTableCell* cell = money->GetCell(row, column, false))
            cell->GetRectThrough(&rect, nullptr);
        return rect;
    }

    RefPtr<CLQMoney> money;
};

TEST_F(CLQMoneyTest, ANewFieldShowsZeroWithTheCaretOnTheUnits)
{
    struct Case
    {
        uint8_t n;
        // Column of the separator between the units and the tenths, 2n-5: 42-5 = 37 for 21
        // positions, 12-5 = 7 for 6.
        int32_t pointColumn;
    };
    for (const Case c : {Case{21, 37}, Case{6, 7}}) {
        SCOPED_TRACE(c.n);
        Make(c.n);
        EXPECT_EQ(money->GetRowCount(), 2);
        EXPECT_EQ(money->GetColumnCount(), 2 * c.n);
        // One position fewer than n can hold a digit. Word n-1, in column 0, stays free as the
        // place above the highest digit of a full field.
        EXPECT_EQ(money->GetCapacity(), c.n - 1);
        EXPECT_EQ(money->GetCount(), 3);
        EXPECT_EQ(money->GetText(), "0.00");
        EXPECT_EQ(money->GetCaretPosition(), 2);
        EXPECT_TRUE(money->IsInIntegerPart());
        EXPECT_FALSE(money->IsReadOnly());
        EXPECT_EQ(money->GetRow(1)->GetArrangeType(1), 7);
        EXPECT_EQ(money->GetCaretCell()->GetWidget(), static_cast<IGPWidgetImpl*>(money->GetCaret()));
        for (int32_t column = 0; column < 2 * c.n; ++column) {
            SCOPED_TRACE(column);
            // With n = 6 the separators stand in columns 1, 3, 5, 7 and 9. Column 11 is odd too
            // but lies past 2n-3, so it has no separator and takes neither of the branches below.
            const bool separator = column % 2 == 1 && column <= 2 * c.n - 3;
            for (int32_t row = 0; row < 2; ++row) {
                IGPWidgetImpl* widget = money->GetCell(row, column, true)->GetWidget();
                EXPECT_EQ(dynamic_cast<CLQSeparator*>(widget) != nullptr, separator);
            }
            if (separator) {
                CTableCell* cell = money->GetCell(1, column, false);
                const int32_t width = column == c.pointColumn ? 2 : 1;
                EXPECT_EQ(cell->GetArrangeType(0), 1);
                EXPECT_EQ(cell->GetFixedValue(0), width);
                EXPECT_EQ(cell->GetArrangeType(1), 7);
                EXPECT_EQ(CellRect(1, column).Width(), width);
                EXPECT_EQ(CellRect(0, column).Width(), width);
            } else if (column % 2 == 0) {
                EXPECT_EQ(money->GetColumn(column)->GetLeftMargin(), 1);
                EXPECT_EQ(money->GetColumn(column)->GetRightMargin(), 1);
            }
        }
        // The separator between the units and the tenths is the wide one.
        EXPECT_EQ(money->GetSeparatorWidget(false, 1), money->GetCell(1, c.pointColumn, false)->GetWidget());
        EXPECT_EQ(money->GetSeparatorWidget(true, 1), money->GetCell(0, c.pointColumn, false)->GetWidget());
        // Separator i stands to the left of word i, in column 2n-3-2i. For i = n-1 that would be
        // column -1, so null is the answer, as it is for a negative index.
        EXPECT_EQ(money->GetSeparatorWidget(false, c.n - 1), nullptr);
        EXPECT_EQ(money->GetSeparatorWidget(false, -1), nullptr);
        for (int32_t word = 0; word < c.n - 1; ++word) {
            CGPRect rect;
            // With n = 6, word 0 is looked up in column 10 and word 3 in column 4. Word 4 falls on
            // column 2 and needs its own comparison, made from the inner edges of the separators
            // on both sides.
            money->GetWordRect(word, &rect, nullptr, 0);
            // The caret's cell stands in column 2; the others are empty and answer their place.
            if (word != c.n - 2)
                EXPECT_EQ(rect, CellRect(1, 2 * c.n - 2 - 2 * word)) << word;
            else
                EXPECT_EQ(rect, CGPRect(CellRect(1, 1).right, 0, CellRect(1, 3).left, CellRect(1, 3).bottom));
            EXPECT_FALSE(rect.IsEmpty()) << word;
        }
        CGPRect outside;
        // Word n would fall on column -2, outside the table, so its rectangle has to be empty.
        money->GetWordRect(c.n, &outside, nullptr, 0);
        EXPECT_TRUE(outside.IsEmpty());
    }
}

// Backspace removes the digit at the caret, Delete the one to its right: with the caret on the 3
// of 0.34, Backspace gives 0.40 and Delete 0.30. Delete on the units does not reach across the
// point, so 12.34 stays as it is, but a lone units digit is cleared, 7.25 becoming 0.25. A caret
// left above the shortened number comes down with it, as when 12 Home Delete goes from word 4 to
// word 3.
TEST_F(CLQMoneyTest, TypedCharactersAndKeysBuildTheAmount)
{
    struct Case
    {
        const char* name;
        std::vector<MoneyInput> steps;
        const char* text;
        int32_t caret;
        bool integerPart;
    };
    const Case cases[] = {
        // The first digit replaces the leading 0, later ones push it up.
        {"1 2 3", {Char("1"), Char("2"), Char("3")}, "123.00", 2, true},
        {". 5", {Char("."), Char("5")}, "0.50", 0, false},
        // The third decimal overwrites the hundredths; the caret stays there.
        {". 1 2 3", {Char("."), Char("1"), Char("2"), Char("3")}, "0.13", 0, false},
        {"7 . 2 5 comma Delete",
         {Char("7"), Char("."), Char("2"), Char("5"), Down(188), Down(46)},
         "0.25",
         2,
         true},
        {"123 Backspace", {Char("1"), Char("2"), Char("3"), Down(8)}, "12.00", 2, true},
        {"lone units Backspace", {Char("4"), Down(8)}, "0.00", 2, true},
        // Home goes above the highest digit: typing there puts digits in front.
        {"12 Home 9", {Char("1"), Char("2"), Down(36), Char("9")}, "912.00", 4, true},
        {"12 Home Backspace", {Char("1"), Char("2"), Down(36), Down(8)}, "12.00", 4, true},
        {"12 Home Delete", {Char("1"), Char("2"), Down(36), Down(46)}, "2.00", 3, true},
        {"7 Home Delete", {Char("7"), Down(36), Down(46)}, "0.00", 2, true},
        // On the highest digit Backspace removes it and the caret comes down.
        {"123 Left Left Backspace",
         {Char("1"), Char("2"), Char("3"), Down(37), Down(37), Down(8)},
         "23.00",
         3,
         true},
        {"123 Left Delete", {Char("1"), Char("2"), Char("3"), Down(37), Down(46)}, "12.00", 3, true},
        {"12 Left Delete", {Char("1"), Char("2"), Down(37), Down(46)}, "1.00", 2, true},
        // Delete on the units keeps the decimals whole.
        {"12.34 comma Delete",
         {Char("1"), Char("2"), Char("."), Char("3"), Char("4"), Down(188), Down(46)},
         "12.34",
         2,
         true},
        {". 3 4 period Backspace", {Char("."), Char("3"), Char("4"), Down(190), Down(8)}, "0.40", 1, false},
        {". 3 4 End Backspace", {Char("."), Char("3"), Char("4"), Down(35), Down(8)}, "0.30", 0, false},
        {". 3 4 period Delete", {Char("."), Char("3"), Char("4"), Down(190), Down(46)}, "0.30", 1, false},
        {"5 End 6", {Char("5"), Down(35), Char("6")}, "5.06", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(21);
        const std::vector<bool> answers = Type(c.steps);
        // A step that changes nothing, such as Backspace above the highest digit, must still be
        // answered true: the field counts it as handled.
        EXPECT_EQ(answers, std::vector<bool>(c.steps.size(), true));
        EXPECT_EQ(money->GetText(), c.text);
        EXPECT_EQ(money->GetCaretPosition(), c.caret);
        EXPECT_EQ(money->IsInIntegerPart(), c.integerPart);
    }
}

// An untouched 0.00 uses words 0 to 2, so the caret can stand on 0 to 3, where 3 is the empty
// place above the units. Home and repeated Left end there, End and repeated Right end on 0. Right
// from the units crosses the point, 2 to 1, and that turns IsInIntegerPart false.
TEST_F(CLQMoneyTest, TheCaretKeysMoveAsTheirTableSays)
{
    struct Case
    {
        const char* name;
        std::vector<MoneyInput> steps;
        int32_t caret;
        bool integerPart;
    };
    const Case cases[] = {
        {"End", {Down(35)}, 0, false},
        {"Home", {Down(36)}, 3, true},
        {"Home twice", {Down(36), Down(36)}, 3, true},
        {"End Home", {Down(35), Down(36)}, 3, true},
        // Left stops at the digits in use.
        {"Left", {Down(37)}, 3, true},
        {"Left Left", {Down(37), Down(37)}, 3, true},
        {"Right", {Down(39)}, 1, false},
        {"Right Right Right", {Down(39), Down(39), Down(39)}, 0, false},
        {"End Left", {Down(35), Down(37)}, 1, false},
        {"End Left Left", {Down(35), Down(37), Down(37)}, 2, true},
        {"period", {Down(190)}, 1, false},
        {"period comma", {Down(190), Down(188)}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(21);
        const std::vector<bool> answers = Type(c.steps);
        EXPECT_EQ(answers, std::vector<bool>(c.steps.size(), true));
        EXPECT_EQ(money->GetCaretPosition(), c.caret);
        EXPECT_EQ(money->IsInIntegerPart(), c.integerPart);
        // Moving the caret must leave the amount alone, so the text is compared in each case as
        // well.
        EXPECT_EQ(money->GetText(), "0.00");
    }
}

TEST_F(CLQMoneyTest, LeftStopsBelowTheCapacity)
{
    Make(6);
    // Capacity 5: words 0-4, so three integer digits.
    Type({Char("1"), Char("2"), Char("3"), Char("4")});
    // Three integer digits and two decimals fill the five words, so the 4 finds no room and is
    // dropped.
    EXPECT_EQ(money->GetText(), "123.00");
    Type({Down(37), Down(37), Down(37)});
    // From the units the three Lefts go to 3, to 4 and then stay. Word 5, above the highest digit,
    // equals the capacity and is closed to Left, although on a field with room Left does reach the
    // place above.
    EXPECT_EQ(money->GetCaretPosition(), 4);
}

TEST_F(CLQMoneyTest, DigitsPastTheCapacityAreRefusedSilently)
{
    Make(21);
    std::vector<MoneyInput> digits(25, Char("9"));
    const std::vector<bool> answers = Type(digits);
    EXPECT_EQ(answers, std::vector<bool>(25, true));
    // Eighteen integer digits and two decimals make up the capacity of 20. The last seven of the
    // 25 nines are dropped, yet each is answered true.
    EXPECT_EQ(money->GetCount(), 20);
    EXPECT_EQ(money->GetText(), std::string(18, '9') + ".00");
    // Home lands on the place above the highest digit, where no digit fits either.
    Type({Down(36), Char("1")});
    // Home, unlike Left, may land on the word equal to the capacity: the highest digit is word 19
    // and the caret goes to 20. The 1 typed there is dropped and the caret does not move.
    EXPECT_EQ(money->GetCaretPosition(), 20);
    EXPECT_EQ(money->GetText(), std::string(18, '9') + ".00");
}

// False means the input was not used by the field. That differs from a digit dropped for lack of
// room, which is answered true.
TEST_F(CLQMoneyTest, UnknownInputAndAReadOnlyFieldAreNotHandled)
{
    Make(21);
    Type({Char("4"), Char("2")});
    struct Case
    {
        const char* name;
        MoneyInput step;
    };
    const Case refused[] = {
        {"empty", Char("")},  {"two characters", Char("12")}, {"letter", Char("a")},
        {"minus", Char("-")}, {"unknown key", Down(65)},      {"key-up code", {nullptr, 46}},
    };
    // One field serves all the cases, so each of them has to leave 42.00 and the caret untouched
    // for the next.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Type({c.step}), std::vector<bool>{false});
        EXPECT_EQ(money->GetText(), "42.00");
        EXPECT_EQ(money->GetCaretPosition(), 2);
    }
    EXPECT_FALSE(money->OnChar(nullptr, nullptr));
    money->SetReadOnly(true);
    // These are steps an open field handles. Read-only refuses the caret keys along with the
    // edits, so the caret must stay on the units throughout.
    for (const MoneyInput& step : {Char("7"), Char("."), Down(8), Down(35), Down(36), Down(37), Down(39),
                                   Down(46), Down(188), Down(190)}) {
        EXPECT_EQ(Type({step}), std::vector<bool>{false});
        EXPECT_EQ(money->GetText(), "42.00");
        EXPECT_EQ(money->GetCaretPosition(), 2);
        EXPECT_TRUE(money->IsInIntegerPart());
    }
    money->SetReadOnly(false);
    // The field goes on from where it stood: the caret is still on the units, so the 1 pushes 42
    // up to 421.
    EXPECT_EQ(Type({Char("1")}), std::vector<bool>{true});
    EXPECT_EQ(money->GetText(), "421.00");
}

TEST_F(CLQMoneyTest, TooFewPositionsAreRaisedToFour)
{
    // The capacity follows the raised number: four positions give three words, two of them
    // decimals. The 5 takes the units, and the 6 is answered true but dropped.
    for (uint8_t n : {0, 1, 3}) {
        auto field = RefPtr<CLQMoney>::Adopt(new CLQMoney(n, 0, 1));
        EXPECT_EQ(field->GetPositions(), 4);
        EXPECT_EQ(field->GetColumnCount(), 8);
        EXPECT_EQ(field->GetText(), "0.00");
        EXPECT_TRUE(field->OnChar("5", nullptr));
        EXPECT_TRUE(field->OnChar("6", nullptr));
        EXPECT_EQ(field->GetText(), "5.00") << "capacity 3 holds one integer digit";
    }
}

// The caret cell is placed on the caret's digit when drawn, and the flash blinks only with
// the focus.
TEST_F(CLQMoneyTest, TheCaretCellFollowsTheCaretAndBlinksOnlyWithTheFocus)
{
    Make(21);
    // Left takes the caret from the 2 to the 1, so word 3, the tens, is the digit whose edges are
    // compared at the end.
    Type({Char("1"), Char("2"), Down(37)});
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 420, 40);
    context.windowContext = Context();
    struct Case
    {
        uint8_t focus;
        CGPRect clip;
        // Expected count of the flash after the draw. Zero means stopped, and DrawCellHook must
        // then answer true.
        uint8_t count;
    };
    const Case cases[] = {
        {1, CGPRect(0, 0, 420, 40), kFlashEndless},
        {0, CGPRect(0, 0, 420, 40), 0},
        {1, CGPRect(0, 0, 420, 40), kFlashEndless},
        // The caret outside the visible area stops it too.
        {1, CGPRect(400, 0, 420, 40), 0},
    };
    // The order of the cases matters because they share one field: focus starts the flash, losing
    // it stops the flash, and the third case shows that a stopped flash starts again.
    for (const Case& c : cases) {
        context.state.focus = c.focus;
        context.clip = c.clip;
        // A stopped caret's cell is drawn by nobody (true); a blinking one by its flash.
        EXPECT_EQ(money->DrawCellHook(money->GetCaretCell(), nullptr, nullptr, &context), c.count == 0);
        EXPECT_EQ(money->GetCaret()->GetCount(), c.count);
    }
    CGPRect caret;
    money->GetCaretCell()->GetOwnRect(&caret);
    CGPRect digit;
    money->GetWordRect(3, &digit, nullptr, 0);
    EXPECT_EQ(caret.left, digit.left);
    EXPECT_EQ(caret.right, digit.right);
    // Other cells are left to the table.
    EXPECT_FALSE(money->DrawCellHook(money->GetCell(1, 4, false), nullptr, nullptr, &context));
}

// The caret is a bar under the caret's digit in the digits' colour, the mark its flash
// blinks. Its painter is its own: a background painter the application's provider shares
// with every background keeps its colour.
TEST_F(CLQMoneyTest, TheCaretUnderlinesItsDigitInTheDigitsColour)
{
    CLQBackgroundPainterDefault shared;
    CGPBrush* sharedBrush = shared.GetNormalBrush();
    ASSERT_NE(sharedBrush, nullptr);
    sharedBrush->SetColor(0xFFC0C0C0);
    SharedPainterProvider provider(&shared);
    // The provider stands before Make creates the field, so a caret bar that took its painter from
    // there would be holding the shared one.
    const ChainedPainterProvider chained(&provider);
    // Shows that a new background really does get the shared painter. Without this, finding a
    // different painter on the caret would prove nothing.
    RefPtr<CLWBackground> elsewhere = MakeRef<CLWBackground>(nullptr, 1);
    ASSERT_EQ(elsewhere->GetPainter(), &shared) << "the application's background painter";

    Make(21);
    Type({Char("1"), Char("2"), Down(37)});
    auto* bar = dynamic_cast<CLWBackground*>(money->GetCaret()->GetInnerWidget());
    ASSERT_NE(bar, nullptr) << "the flash blinks a painted bar, as an editor's caret";
    auto* painter = dynamic_cast<IGPPainterBackground*>(bar->GetPainter());
    ASSERT_NE(painter, nullptr);
    EXPECT_NE(painter, &shared) << "the caret's painter is its own";
    WidgetDrawContext context;
    context.clip = kMoneySeat;
    context.state.focus = 1;
    // None of these colours is the grey 0xFFC0C0C0 of the shared brush, so a colour written to the
    // wrong painter would show. The brush is read after the draw hook has run, since the new font
    // colour has to reach it by then.
    for (const uint32_t colour : {0xFF000000u, 0xFFFFFFFFu, 0xFF2040C0u}) {
        SCOPED_TRACE(colour);
        money->CGPDiscreteWords::GetFont().SetTextColor(colour);
        EXPECT_FALSE(money->DrawCellHook(money->GetCaretCell(), nullptr, nullptr, &context));
        EXPECT_EQ(painter->GetNormalBrush()->GetColor(), colour);
        EXPECT_EQ(sharedBrush->GetColor(), 0xFFC0C0C0u) << "every other background keeps its colour";
    }
    CGPRect caret;
    money->GetCaretCell()->GetOwnRect(&caret);
    CGPRect digit;
    money->GetWordRect(3, &digit, nullptr, 0);
    // The bar spans the full width of the digit and only its lowest two pixels.
    EXPECT_EQ(caret, CGPRect(digit.left, digit.bottom - 2, digit.right, digit.bottom)) << "under the tens";
}

// Without the focus the field draws no caret: neither before its first focus nor after it
// lost the focus, a stopped flash drawing its bar steadily. With the focus the flash's
// timer draws it, not the field's paint. The application's provider answers a background
// painter, so that a bar drawn would show.
TEST_F(CLQMoneyTest, AFieldWithoutTheFocusDrawsNoCaret)
{
    CLQBackgroundPainterDefault shared;
    SharedPainterProvider provider(&shared);
    const ChainedPainterProvider chained(&provider);
    Make(21);
    Type({Char("1"), Char("2"), Down(37)});
    const CGPRect rect(0, 0, 420, 40);
    struct Case
    {
        const char* name;
        uint8_t focus;
    };
    const Case cases[] = {
        {"before the first focus", 0},
        {"with the focus", 1},
        {"after the focus went", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh surface per case keeps earlier calls out of the search. The field is shared, so
        // the last case runs after a draw with the focus.
        SpySurface surface;
        WidgetDrawContext context;
        context.clip = rect;
        context.state.focus = c.focus;
        money->OnDrawChildren(&surface, &rect, &context);
        // Read after the drawing, because that is when the caret's cell is placed.
        CGPRect caret;
        money->GetCaretCell()->GetOwnRect(&caret);
        // Rectangles print as (l,t,r,b), a fill's corners as l,t,r,b.
        const std::string corners = std::to_string(caret.left) + "," + std::to_string(caret.top) + "," +
                                    std::to_string(caret.right) + "," + std::to_string(caret.bottom);
        // Searching for the bare corners finds both ways of printing: 10,38,24,40 would match with
        // or without brackets around it.
        for (const std::string& call : surface.calls)
            EXPECT_EQ(call.find(corners), std::string::npos) << call;
    }
}

TEST_F(CLQMoneyTest, TheLeadStandsLeftOfTheHighestDigit)
{
    Make(21);
    auto lead = MakeRef<TestWidget>();
    money->SetLeadWidget(lead.Get());
    EXPECT_EQ(money->GetLeadWidget(), static_cast<IGPWidgetImpl*>(lead.Get()));
    EXPECT_EQ(money->GetLeadCell(), money->GetCell(1, 0, false));
    Type({Char("1"), Char("2")});
    const CGPRect rect(0, 0, kMoneySeat.Width(), kMoneySeat.Height());
    // Make arranged the field before it had a lead, so a second pass is needed to take the lead
    // in.
    ArrangeWidget(money.Get(), &rect, 0, nullptr);
    WidgetDrawContext context;
    // The hook has to run before the lead's rectangle is read, as it is given its place at
    // drawing. False leaves the drawing itself to the table.
    EXPECT_FALSE(money->DrawCellHook(money->GetLeadCell(), nullptr, nullptr, &context));
    CGPRect placed;
    money->GetLeadCell()->GetOwnRect(&placed);
    CGPRect above;
    // The amount 12.00 uses words 0 to 3, so word 4 is the first free place above the digits. The
    // lead ends at its right edge, next to the 1.
    money->GetWordRect(4, &above, nullptr, 0);
    EXPECT_EQ(placed.right, above.right);
}

TEST_F(CLQMoneyTest, TheDigitsAreDrawnInTheirCellsAfterTheTable)
{
    Make(6);
    // 4.20 uses three words, drawn from the right: 0, then 2, then 4. The unused places to the
    // left must add no text.
    Type({Char("4"), Char("."), Char("2")});
    SpySurface surface;
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 420, 40);
    const CGPRect rect(0, 0, 420, 40);
    money->OnDrawChildren(&surface, &rect, &context);
    std::vector<std::string> texts;
    for (const std::string& call : surface.calls) {
        // With a start position of 0, rfind tests for the prefix alone.
        if (call.rfind("DrawText", 0) == 0)
            texts.push_back(call);
    }
    // An ASSERT, because the loop below indexes texts[0] to texts[2].
    ASSERT_EQ(texts.size(), 3u);
    for (int32_t word = 0; word < 3; ++word) {
        CGPRect cell;
        money->GetWordRect(word, &cell, nullptr, 0);
        const std::string expected = "\"" + std::string(word == 0 ? "0" : word == 1 ? "2" : "4") + "\"";
        EXPECT_NE(texts[static_cast<size_t>(word)].find(expected), std::string::npos) << texts[word];
        EXPECT_NE(texts[static_cast<size_t>(word)].find("(" + std::to_string(cell.left) + ","),
                  std::string::npos)
            << texts[word];
    }
}

TEST_F(CLQMoneyTest, TheDigitWidthsReachEveryDigitColumn)
{
    Make(6);
    // Overrides the 14 that Make has set, so the 9 found below must come from this call.
    money->SetDigitMinWidth(9);
    money->SetDigitMaxWidth(14);
    for (int32_t column = 0; column < 12; ++column) {
        CTableColumn* seat = money->GetColumn(column);
        // Even columns carry the digit places and take both limits. Odd columns keep a minimum of
        // 0 and do not get the maximum, so the digit widths leave the separators alone.
        EXPECT_EQ(seat->GetMinSize(0), column % 2 == 0 ? 9 : 0) << column;
        EXPECT_EQ(seat->GetMaxSize(0) == 14, column % 2 == 0) << column;
    }
}

} // namespace
