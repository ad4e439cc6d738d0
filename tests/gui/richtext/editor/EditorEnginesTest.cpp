/*
 * Drives an edit texter with keys, typed text, presses and drags, and checks the caret, the
 * selection, the text and what is drawn. A typical test fills a fixture, lays it out, acts and
 * then compares caret index, caret x or caret rectangle with numbers worked out from 7-pixel
 * letters, 8-pixel blanks and 13-pixel rows. Order matters: a caret placed by hand gets its x from
 * the next layout, and tests that read the caret rectangle draw first. Table cases build a fresh
 * fixture each, so one case leaves nothing to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GP/IGPTextPageProvider.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/editor/IExFocusHost.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/passes/CEtCalcInfo.h"

namespace editor_engines_test {

using namespace edit_keys;

// Finding the prefix with rfind from position 0 looks at the start of the piece only, so a prefix
// further inside does not count.
int CountPieces(const std::vector<std::string>& pieces, const std::string& prefix)
{
    int count = 0;
    for (const std::string& piece : pieces)
        if (piece.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

// The anchor stays at 3, after "abc", while the caret end moves. Shift+Left selects "c" and
// Shift+Right brings the end back to the anchor; Shift+Right followed by Shift+Home swings the
// selection from " " on one side of the anchor to "abc" on the other.
TEST(EditorEnginesTest, ShiftArrowsMoveTheCaretEndAndKeepTheAnchor)
{
    struct Step
    {
        uint32_t key;
        const char* selected;
        bool firstIsLast;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"left then right", {{kLeft, "c", false}, {kRight, "", true}}},
        {"right then home", {{kRight, " ", false}, {kHome, "abc", false}}},
        {"left then end", {{kLeft, "c", false}, {kEnd, " def", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture;
        fixture.Append("abc def");
        fixture.Layout();
        fixture.PlaceCaret(3);
        for (const Step& step : c.steps) {
            const EditFixture::KeyOutcome outcome = fixture.Key(step.key, kShift);
            EXPECT_TRUE(outcome.handled);
            EXPECT_EQ(outcome.result, 1);
            EXPECT_EQ(fixture.Selected(), step.selected);
            CExTextSelection& selection = fixture.State().GetSelection();
            // An empty text alone would not show that both ends meet in one element, so the ends
            // are compared as well.
            EXPECT_EQ(selection.GetFirst() == selection.GetLast(), step.firstIsLast);
        }
    }
}

// From the end, 7, Ctrl+Left goes to 4, the start of "def", and then to 0; Ctrl+Right goes from 0
// to 4 again, past the blank and not to the end of "abc".
TEST(EditorEnginesTest, WordMovesStopAtWordStarts)
{
    EditFixture fixture;
    fixture.Append("abc def");
    fixture.Layout();
    fixture.PlaceCaret(7);
    EXPECT_TRUE(fixture.Key(kLeft, kCtrl).handled);
    EXPECT_EQ(fixture.CaretIndex(), 4);
    EXPECT_TRUE(fixture.Key(kLeft, kCtrl | kShift).handled);
    EXPECT_EQ(fixture.CaretIndex(), 0);
    EXPECT_EQ(fixture.Selected(), "") << "word moves never extend the selection";
    EXPECT_TRUE(fixture.Key(kRight, kCtrl).handled);
    EXPECT_EQ(fixture.CaretIndex(), 4);
    // The caret's x is read after a fresh layout: three letters and a blank make 21 + 8 = 29.
    fixture.Layout();
    EXPECT_EQ(fixture.State().GetCaret().GetX(), 7 * 3 + 8) << "a blank is 8 wide in the spy's metrics";
}

TEST(EditorEnginesTest, DragKeepsThePressPointAsAnchor)
{
    EditFixture fixture;
    fixture.Append("abc def");
    fixture.Layout();
    int32_t result = -7;
    // Two letters end at x 14, so the press puts the anchor at 2.
    const CGPPoint press(14, 5);
    ASSERT_TRUE(fixture.Texter().MouseDown(nullptr, &press, &result));
    EXPECT_EQ(fixture.CaretIndex(), 2);
    // The "f" runs from 43 to 50, so x 49 is in its right half and the caret end goes behind it,
    // to 7.
    const CGPPoint atF(49, 5);
    ASSERT_TRUE(fixture.Texter().MouseDrag(nullptr, &press, &atF, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fixture.Selected(), "c def");
    // An x of 1 is in the left half of "a", so the caret goes to 0. The drag has crossed the
    // anchor.
    const CGPPoint atA(1, 5);
    ASSERT_TRUE(fixture.Texter().MouseUp(nullptr, &press, &atA, &result));
    EXPECT_EQ(fixture.Selected(), "ab");
    // The ends are kept in text order and not in drag order: once the caret is left of the anchor,
    // the anchor at 2 is the last end.
    EXPECT_EQ(fixture.State().GetSelection().GetLast(), fixture.StopAfter(2));
    EXPECT_EQ(fixture.CaretIndex(), 0);
}

TEST(EditorEnginesTest, DoubleClickSelectsAllAndTypingReplacesIt)
{
    EditFixture fixture;
    fixture.Append("abc def");
    fixture.Layout();
    int32_t result = -7;
    const CGPPoint point(10, 5);
    ASSERT_TRUE(fixture.Texter().MouseDownSelect(nullptr, &point, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fixture.State().GetSelection().GetLast(), nullptr) << "an open end";
    // One background piece is drawn for each of the seven characters, the blank included, although
    // the selection has no last element.
    EXPECT_EQ(CountPieces(fixture.Draw(), "sel.back"), 7);
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    EXPECT_EQ(fixture.Text(), "x");
    fixture.Layout();
    // Undo brings back the selection as well as the replaced text, so the count of seven
    // backgrounds holds again after the next layout and draw.
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "abc def");
    EXPECT_EQ(fixture.Selected(), "abc def");
    fixture.Layout();
    EXPECT_EQ(CountPieces(fixture.Draw(), "sel.back"), 7);
}

// With nothing before the caret to take away, or nothing after it, the key is reported as not
// handled and the result stays unwritten at -7, so a caller can pass the key on.
TEST(EditorEnginesTest, RemovalKeysAtTheEdgesAndReadOnlyKeys)
{
    EditFixture fixture;
    fixture.Append("ab");
    fixture.Layout();
    fixture.PlaceCaret(0);
    EditFixture::KeyOutcome outcome = fixture.Key(kBack);
    EXPECT_FALSE(outcome.handled);
    EXPECT_EQ(outcome.result, -7);
    fixture.PlaceCaret(2);
    outcome = fixture.Key(kDelete);
    EXPECT_FALSE(outcome.handled);
    EXPECT_EQ(outcome.result, -7);

    EditFixture typed;
    // The text is typed and not appended, in one call, because the undo case takes that insertion
    // back as a whole: "ab" becomes "".
    ASSERT_TRUE(typed.Texter().HandleChar("ab"));
    typed.Layout();
    struct Case
    {
        const char* name;
        uint32_t key;
        uint32_t flags;
        bool handled;
    };
    // Moving and undoing are allowed with read-only access while the keys that remove or break
    // text are refused. Undo has to stay last, since it empties the text the other keys are tried
    // on.
    const Case cases[] = {
        {"backspace", kBack, 0, false}, {"delete", kDelete, 0, false}, {"enter", kEnter, 0, false},
        {"left", kLeft, 0, true},       {"undo", kZ, kCtrl, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typed.Key(c.key, c.flags, ExKeyAccess::ReadOnly).handled, c.handled);
    }
    EXPECT_EQ(typed.Text(), "");
}

TEST(EditorEnginesTest, EnterBreaksOnlyMultiLineTexts)
{
    EditFixture single(true, true);
    single.Append("abc");
    single.Layout();
    single.PlaceCaret(1);
    const EditFixture::KeyOutcome refused = single.Key(kEnter);
    EXPECT_FALSE(refused.handled);
    EXPECT_EQ(refused.result, -7);
    // A single line has no row above, so Up is refused too.
    EXPECT_FALSE(single.Key(kUp).handled);

    EditFixture rich(true);
    rich.Append("abcd");
    dynamic_cast<CExTextRowHeader*>(rich.Texter().GetFirstRowHeader())->SetAlign(1, 3);
    rich.Layout();
    // Select sets the selection only, so the caret is put at its end, 3, by hand.
    rich.PlaceCaret(3);
    rich.Select(1, 3);
    // The selected "bc" is replaced by the break, which leaves "a" and "d" on two rows. The result
    // is 2 here, where the caret moves and selections in this file give 1.
    const EditFixture::KeyOutcome outcome = rich.Key(kEnter);
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(rich.Text(), "a\r\nd");
    // The third stop is a row header, so this break fills two counted places after "a". The
    // newline appended in "abcdef\nab" fills only one.
    auto* header = dynamic_cast<CExTextRowHeader*>(rich.StopAfter(3));
    ASSERT_NE(header, nullptr);
    // The new row takes over the alignment that was set on the header of the row it was split
    // from.
    EXPECT_EQ(header->GetAlign(1), 3);
}

// The caret after "abc" is 21 into the first row. The second row, "ab", is aligned to start 14
// further right, so the end of its "a" is at 14 + 7 = 21 too and Down lands on 6 + 1 + 1 = 8.
// Keeping the character column instead of the x would go to the end of "ab".
TEST(EditorEnginesTest, UpAndDownKeepTheVisualX)
{
    EditFixture fixture(true);
    fixture.Append("abcdef\nab");
    fixture.Layout();
    auto* second = dynamic_cast<CExTextRowHeader*>(fixture.StopAfter(7));
    ASSERT_NE(second, nullptr);
    second->SetAlign(1, 2);
    fixture.PlaceCaret(3);
    // The alignment and the caret were set after the first layout, so the rows are laid out again
    // before the rectangle is taken.
    fixture.Layout();
    fixture.Draw();
    CGPRect before;
    fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &before);
    ASSERT_TRUE(fixture.Key(kDown).handled);
    EXPECT_EQ(fixture.CaretIndex(), 8);
    CGPRect after;
    fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_GT(after.top, before.top);
    // Going back up returns to 3, so the trip down has not changed the x being kept.
    ASSERT_TRUE(fixture.Key(kUp).handled);
    EXPECT_EQ(fixture.CaretIndex(), 3);

    EXPECT_FALSE(fixture.Key(kUp).handled) << "first row without the row wrap";
    // The same key that was refused is handled once the option allows leaving the first row; the
    // option is cleared again before the horizontal case.
    fixture.State().SetOptions(CExEditState::kRowWrap);
    EXPECT_TRUE(fixture.Key(kUp).handled);
    fixture.State().ClearOptions(CExEditState::kRowWrap);

    fixture.Layout();
    fixture.PlaceCaret(0);
    fixture.Layout();
    EXPECT_FALSE(fixture.Key(kLeft).handled);
    // Left at the start is a case of its own with its own option: it wraps to the end of the text,
    // 6 letters, the newline and 2 letters, which is 9.
    fixture.State().SetOptions(CExEditState::kWrap);
    EXPECT_TRUE(fixture.Key(kLeft).handled);
    EXPECT_EQ(fixture.CaretIndex(), 9);
}

CExTextRowHeader* HeaderOf(EditFixture& fixture)
{
    return dynamic_cast<CExTextRowHeader*>(fixture.Texter().GetFirstRowHeader());
}

// A box of a chosen size; one that fills its row's height stands beside the rows below it
// as an obstacle as far down as it is high.
class Box final : public CExTextDimension
{
public:
    // The size is fixed here, and Measure reports it without asking the surface, so the geometry
    // does not depend on a font.
    Box(int32_t width, int32_t height, bool fills) : m_fills(fills) { SetSize(width, height, 0); }
    int32_t GetKind() override { return kExKindImage; }
    bool FillsRowHeight() override { return m_fills; }
    void Measure(IGPSurface*, CEtCalcInfo* pass) override
    {
        const Report report = MakeReport();
        // The numbers come from MakeReport, which keeps the pass's totals in line with the size
        // set in the constructor.
        pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
        pass->m_elementMeasured = 1;
    }

private:
    bool m_fills;
};

// "ab", a 4-pixel box and a 10 x 39 picture at x 18 to 28 beside the second and third rows
// of a 73-pixel text: those rows are "ij" and "qr", the jump over the picture to x 28, and
// six letters. Up and Down keep the caret's x, in the part of the row under it.
TEST(EditorEnginesTest, UpAndDownLandInThePartOfARowUnderTheCaret)
{
    struct Case
    {
        const char* name;
        int caret;
        uint32_t key;
        int landed;
        int32_t x;
    };
    // Boxes are not counted as characters, so an index is the letter's place in the alphabet. Six
    // letters, "c" to "h", fit between x 28 and 73 on the first row. The second row is "ij", the
    // jump and "klmnop", the third "qr", the jump and "stuvwx". Caret 13 is after "m" at 28 + 21 =
    // 49, and Down gives 21, after "u", at the same x. Caret 9 is after "i" at 7 and goes to 17,
    // after "q".
    const Case cases[] = {
        {"beyond the jump, down", 13, kDown, 21, 49},
        {"beyond the jump, up", 21, kUp, 13, 49},
        {"right after the jump, down", 11, kDown, 19, 35},
        {"before the jump, down", 9, kDown, 17, 7},
        {"at the jump, up", 18, kUp, 10, 14},
        {"from the picture's row", 5, kDown, 13, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true);
        HeaderOf(fixture)->SetScanMode(6);
        fixture.Append("ab");
        fixture.Texter().AddTail(new Box(4, 13, false));
        fixture.Texter().AddTail(new Box(10, 39, true));
        fixture.Append("cdefghijklmnopqrstuvwxyz");
        // The caret is placed before the layout, so that this layout gives it the x the key is to
        // keep.
        fixture.PlaceCaret(c.caret);
        fixture.Layout(73);
        fixture.Draw(73);
        CGPRect before;
        fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &before);
        ASSERT_TRUE(fixture.Key(c.key).handled);
        // Index, stored x and drawn rectangle are checked separately, because an equal x could
        // still belong to the wrong row and a right index to a stale x.
        EXPECT_EQ(fixture.CaretIndex(), c.landed);
        EXPECT_EQ(fixture.State().GetCaret().GetX(), c.x);
        CGPRect after;
        fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &after);
        EXPECT_EQ(after.left, before.left);
        // The next layout puts the caret where the key did.
        fixture.Layout(73);
        EXPECT_EQ(fixture.State().GetCaret().GetX(), c.x);
    }
}

// Two pages three characters wide, the first at (5, 40), the second at (secondX, 140).
class TwoPages final : public IGPTextPageProvider
{
public:
    int32_t GetPageWidth() override { return 21; }
    int32_t GetPageHeight() override { return 100; }
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) override
    {
        *x = placed == 0 ? 5 : secondX;
        *y = placed == 0 ? 40 : 140;
        *out = 0;
        // Only the first placement after Begin gets the first page's spot; later ones all get the
        // second's.
        ++placed;
    }
    // The count has to start again for each run. Without this, a repeated layout would put its
    // first page where the second belongs.
    void Begin() override { placed = 0; }
    void End() override {}
    void NextPage() override {}
    void NextColumn() override {}
    void NewRow() override {}

    int32_t placed = 0;
    // With 60 the second page stands to the right of the first and lower; a test that sets 5 puts
    // it straight under the first.
    int32_t secondX = 60;
};

// A one-line text flowing "abc" onto one page and "def" onto the next: the caret stands on
// the page of the part that holds it, at the end of the first part too; End takes it to
// the end of the text on the second page.
TEST(EditorEnginesTest, CaretStandsOnThePageOfItsPart)
{
    struct Case
    {
        const char* name;
        int caret;
        uint32_t key; // pressed after the layout and drawing, 0 for none
        CGPRect rect;
    };
    // Index 3 lies between "c" and "d" and is shown at 5 + 21 = 26 on the first page, not at 60 on
    // the second. Index 4 is the first one on the second page, at 60 + 7 = 67, and the end of the
    // text is at 60 + 21 = 81.
    const Case cases[] = {
        {"start", 0, 0, CGPRect(5, 40, 6, 53)},
        {"in the first part", 2, 0, CGPRect(19, 40, 20, 53)},
        {"end of the first part", 3, 0, CGPRect(26, 40, 27, 53)},
        {"in the second part", 4, 0, CGPRect(67, 140, 68, 153)},
        {"end of the text", 6, 0, CGPRect(81, 140, 82, 153)},
        {"End from the start", 0, kEnd, CGPRect(81, 140, 82, 153)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true, true);
        TwoPages pages;
        // The request and the scale record hold plain addresses, so the record and the pages must
        // live through every layout and draw of the case.
        CExTextScaleRecord scale;
        scale.pages = &pages;
        fixture.request.scale = &scale;
        HeaderOf(fixture)->SetScanMode(2);
        fixture.Append("abcdef");
        fixture.PlaceCaret(c.caret);
        fixture.Layout(200);
        fixture.Draw(200);
        if (c.key != 0) {
            ASSERT_TRUE(fixture.Key(c.key).handled);
        }
        CGPRect caret;
        fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &caret);
        EXPECT_EQ(caret, c.rect);
    }
}

// A press on a page of a one-line text flowing "abc" onto the first page and "def" onto
// the second lands among the characters drawn on that page, whether the second page stands
// to the right of the first or under it; a press beside a part stays in that part.
TEST(EditorEnginesTest, PressLandsOnThePageItIsOn)
{
    struct Case
    {
        const char* name;
        int32_t secondX;
        bool beside; // a press beside the text still places the caret
        CGPPoint press;
        bool placed;
        int caret;
        CGPRect rect;
    };
    // On the first page "b" covers 12 to 19, so a press at 15 is left of its middle, 15.5, and
    // gives index 1. On the second page "e" covers 67 to 74: 70 gives 4 and 72 gives 5. A press on
    // the left half of "d" gives 3, whose caret is shown at the end of the first page, so the
    // rectangle is on another page than the press.
    const Case cases[] = {
        {"first page, left half of b", 60, false, CGPPoint(15, 45), true, 1, CGPRect(12, 40, 13, 53)},
        {"first page, right half of c", 60, false, CGPPoint(24, 45), true, 3, CGPRect(26, 40, 27, 53)},
        {"first page, below the row", 60, false, CGPPoint(20, 120), true, 2, CGPRect(19, 40, 20, 53)},
        {"second page, left half of e", 60, false, CGPPoint(70, 145), true, 4, CGPRect(67, 140, 68, 153)},
        {"second page, right half of e", 60, false, CGPPoint(72, 145), true, 5, CGPRect(74, 140, 75, 153)},
        {"second page, left half of d", 60, false, CGPPoint(62, 145), true, 3, CGPRect(26, 40, 27, 53)},
        {"second page, right of f", 60, false, CGPPoint(90, 145), false, 0, CGPRect(5, 40, 6, 53)},
        {"second page, right of f, beside", 60, true, CGPPoint(90, 145), true, 6, CGPRect(81, 140, 82, 153)},
        {"stacked, first page, on b", 5, false, CGPPoint(17, 45), true, 2, CGPRect(19, 40, 20, 53)},
        {"stacked, second page, left half of e", 5, false, CGPPoint(15, 145), true, 4,
         CGPRect(12, 140, 13, 153)},
        {"stacked, second page, right half of f", 5, false, CGPPoint(25, 145), true, 6,
         CGPRect(26, 140, 27, 153)},
        {"stacked, right of c, beside", 5, true, CGPPoint(40, 45), true, 3, CGPRect(26, 40, 27, 53)},
        {"stacked, left of d, beside", 5, true, CGPPoint(0, 145), true, 3, CGPRect(26, 40, 27, 53)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true, true);
        TwoPages pages;
        pages.secondX = c.secondX;
        CExTextScaleRecord scale;
        scale.pages = &pages;
        fixture.request.scale = &scale;
        HeaderOf(fixture)->SetScanMode(2);
        fixture.Append("abcdef");
        // The caret starts at 0, so a refused press can be seen to leave it there, with its
        // rectangle at (5, 40).
        fixture.PlaceCaret(0);
        fixture.Layout(200);
        fixture.Draw(200);
        if (c.beside)
            fixture.State().SetOptions(CExEditState::kPressBeside);
        int32_t result = -7;
        // The answer is compared and not asserted, since a press right of "f" is expected to be
        // refused without the option.
        EXPECT_EQ(fixture.Texter().MouseDown(nullptr, &c.press, &result), c.placed);
        EXPECT_EQ(fixture.CaretIndex(), c.caret);
        // The press changes the caret after the layout was made, so layout and draw are repeated
        // before its rectangle is read.
        fixture.Layout(200);
        fixture.Draw(200);
        CGPRect caret;
        fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &caret);
        EXPECT_EQ(caret, c.rect);
    }
}

// A drag over a one-line text flowing "abc" onto the first page and "def" onto the second
// selects along the text from the press to the page the pointer is on, stacked pages too,
// whichever way it goes across.
TEST(EditorEnginesTest, DragSelectsAlongTheTextFromPageToPage)
{
    struct Case
    {
        const char* name;
        int32_t secondX;
        CGPPoint press;
        CGPPoint to;
        const char* selected;
        int caret;
    };
    // In the second case the pointer moves left, from 15 to 13, yet goes forward in the text: the
    // press gives index 1 and the release point on the lower page gives 4, so "bcd" is selected.
    // The fourth case is the mirror of it, from 4 back to 1, with the same text selected and the
    // caret at the other end.
    const Case cases[] = {
        {"side by side, forward", 60, CGPPoint(15, 45), CGPPoint(70, 145), "bcd", 4},
        {"stacked, forward and left", 5, CGPPoint(15, 45), CGPPoint(13, 145), "bcd", 4},
        {"stacked, forward and right", 5, CGPPoint(10, 45), CGPPoint(25, 145), "bcdef", 6},
        {"stacked, backward and right", 5, CGPPoint(13, 145), CGPPoint(15, 45), "bcd", 1},
        {"stacked, within a page", 5, CGPPoint(25, 145), CGPPoint(13, 145), "ef", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true, true);
        TwoPages pages;
        pages.secondX = c.secondX;
        CExTextScaleRecord scale;
        scale.pages = &pages;
        fixture.request.scale = &scale;
        HeaderOf(fixture)->SetScanMode(2);
        fixture.Append("abcdef");
        fixture.Layout(200);
        fixture.Draw(200);
        int32_t result = -7;
        ASSERT_TRUE(fixture.Texter().MouseDown(nullptr, &c.press, &result));
        ASSERT_TRUE(fixture.Texter().MouseDrag(nullptr, &c.press, &c.to, &result));
        EXPECT_EQ(fixture.Selected(), c.selected);
        EXPECT_EQ(fixture.CaretIndex(), c.caret);
    }
}

TEST(EditorEnginesTest, CaretXFollowsEveryLayout)
{
    struct Case
    {
        const char* name;
        bool singleLine;
        const char* text;
        int caret;
        int32_t x;
    };
    // The expected x adds up the characters before the caret in its own row: "abc" is 21, "abc d"
    // is 21 + 8 + 7 = 36, and in "ab\ncde" index 5 counts the newline, so "cd" gives 14.
    const Case cases[] = {
        {"single line", true, "abc def", 3, 21},
        {"multi line", false, "abc def", 5, 36},
        {"second row", false, "ab\ncde", 5, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(false, c.singleLine);
        fixture.Append(c.text);
        fixture.PlaceCaret(c.caret);
        // A wrong x is planted on the same element, so the check passes only if the layout works
        // out the x afresh.
        fixture.State().GetCaret().Set(999, fixture.State().GetCaret().GetElement());
        fixture.Layout();
        EXPECT_EQ(fixture.State().GetCaret().GetX(), c.x);
    }
}

// Each character's glyph drawn alone, as "x text" (the baseline left out).
std::vector<std::string> GlyphsAt(const std::vector<std::string>& output)
{
    // A line has the form "x,baseline text": the part before the comma is joined to the part from
    // the first blank on, so "7,10 y" becomes "7 y". A line without a blank would make substr
    // throw.
    std::vector<std::string> glyphs;
    for (const std::string& line : output)
        glyphs.push_back(line.substr(0, line.find(',')) + line.substr(line.find(' ')));
    return glyphs;
}

// Words whose "t" and "y" put a pixel of ink past their advances, as real glyphs do: typed
// one character at a time, and given at once as a static is given its text, the characters
// stand at their advances in a run (a blank's gap after it included), not at the wider
// measure each glyph has alone; the caret after the last one stands where the text ends.
TEST(EditorEnginesTest, TypedCharactersStandAtTheirAdvancesInARun)
{
    struct Case
    {
        const char* name;
        bool rich;
        bool singleLine;
    };
    const Case cases[] = {{"the edit's plain single line", false, true},
                          {"the rich edit's rows", true, false}};
    const std::string text = "typed text";
    std::vector<std::string> expected;
    int32_t x = 0;
    for (const char c : text) {
        // A blank adds its 8 pixels but no entry, because no glyph is expected for it. The second
        // word therefore starts at 5 * 7 + 8 = 43, and x ends at 71, where the caret is expected.
        if (c != ' ')
            expected.push_back(std::to_string(x) + " " + c);
        x += c == ' ' ? 8 : 7;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture typed(c.rich, c.singleLine);
        EditFixture given(c.rich, c.singleLine);
        for (EditFixture* fixture : {&typed, &given}) {
            // The extra ink is set before the first layout, so no measurement is made without it.
            fixture->surface.ink = {{"t", 1}, {"y", 1}};
            fixture->Layout();
        }
        for (const char letter : text) {
            ASSERT_TRUE(typed.Texter().HandleChar(std::string(1, letter).c_str()));
            // A layout after each letter makes the typed text grow step by step, while the given
            // text is laid out once; both must end in the same positions.
            typed.Layout();
        }
        given.Append(text.c_str());
        given.Layout();
        for (EditFixture* fixture : {&typed, &given}) {
            SCOPED_TRACE(fixture == &typed ? "typed" : "given");
            // What the layouts left in the output is cleared, so only the glyphs of this draw are
            // compared.
            fixture->surface.output.clear();
            fixture->Draw();
            EXPECT_EQ(GlyphsAt(fixture->surface.output), expected);
        }
        EXPECT_EQ(typed.State().GetCaret().GetX(), x) << "the caret after the last character";
    }
}

// Enter at the end of "ab" opens a second row without a character in it, so the caret's height of
// 13 cannot be taken from a glyph of that row.
TEST(EditorEnginesTest, EmptyLastRowHasACaretOfTheFontHeight)
{
    EditFixture fixture;
    ASSERT_TRUE(fixture.Texter().HandleChar("ab"));
    ASSERT_EQ(fixture.Key(kEnter).result, 2);
    fixture.Layout();
    fixture.Draw();
    CGPRect caret;
    fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &caret);
    EXPECT_EQ(caret.Height(), 13);
    EXPECT_EQ(caret.Width(), 1);
    EXPECT_GE(caret.top, 13) << "the caret stands in the second row";
}

TEST(EditorEnginesTest, CaretBeyondTheRowLimitAndAfterAReset)
{
    EditFixture fixture;
    fixture.Append("a\nb\nc\nd\ne\nf");
    fixture.Layout();
    // Each newline counts as one, so 9 is after "e", in the fifth of six rows.
    fixture.PlaceCaret(9);
    fixture.Layout();
    EXPECT_NE(fixture.Texter().GetEngine()->GetCurrentRow(), nullptr);
    // With only two rows laid out, the caret's row is no longer among them. Keys that need that
    // row are refused, and no rectangle can be given for the caret.
    fixture.Texter().SetMaxRows(2, false);
    fixture.Layout();
    EXPECT_FALSE(fixture.Key(kUp).handled);
    EXPECT_FALSE(fixture.Key(kHome).handled);
    // The rectangle starts out with an area, so an empty one afterwards shows that the call
    // cleared it and did not just leave it alone.
    CGPRect caret(1, 2, 3, 4);
    fixture.Texter().GetEngine()->GetCaretRect(&fixture.Texter(), &caret);
    EXPECT_TRUE(caret.IsEmpty());

    // Typing still works with the caret beyond the limit. It also gives undo something to take
    // back, so the refusal at the end shows that the reset has dropped the history along with the
    // selection and the caret's place.
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    fixture.Select(0, 2);
    fixture.Texter().ResetElements();
    EXPECT_TRUE(fixture.State().GetSelection().IsEmpty());
    EXPECT_EQ(fixture.CaretIndex(), 0);
    EXPECT_FALSE(fixture.Key(kZ, kCtrl).handled);
}

// A focus host that takes the focus as told and counts the calls.
class CountingFocusHost final : public IExFocusHost
{
public:
    bool OnFocusGained() override
    {
        ++gained;
        // The answer decides whether the texter becomes focused; false turns the focus down.
        return takes;
    }
    void OnFocusLost() override { ++lost; }

    bool takes = true;
    int gained = 0;
    int lost = 0;
};

TEST(EditorEnginesTest, FocusFollowsTheHostAndTheStateSurvivesALineSwitch)
{
    EditFixture fixture;
    CountingFocusHost host;
    fixture.Texter().SetFocus(&host, true);
    fixture.Texter().SetFocus(&host, true);
    EXPECT_EQ(host.gained, 1) << "already focused";
    EXPECT_TRUE(fixture.State().IsFocused());
    // The texter is focused at this point, so a call without a host has a state it could wrongly
    // clear.
    fixture.Texter().SetFocus(nullptr, false);
    EXPECT_TRUE(fixture.State().IsFocused()) << "no host, no change";
    fixture.Texter().SetFocus(&host, false);
    fixture.Texter().SetFocus(&host, false);
    EXPECT_EQ(host.lost, 1);
    // The host is asked again but declines, so the state has to stay unfocused even though the
    // call wanted the focus.
    host.takes = false;
    fixture.Texter().SetFocus(&host, true);
    EXPECT_FALSE(fixture.State().IsFocused());

    ASSERT_TRUE(fixture.Texter().HandleChar("abc"));
    // The address is kept to show that switching between single and multi line keeps the same edit
    // state object. The undo after the switch shows that the history typed before it is still
    // usable.
    CExEditState* state = &fixture.State();
    fixture.Texter().SetSingleLine(true);
    EXPECT_EQ(&fixture.State(), state);
    fixture.Layout();
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "");
    fixture.Texter().SetSingleLine(false);
    EXPECT_EQ(&fixture.State(), state);
}

// Both line modes get the same extreme input. The keys must be reported as not handled under each
// flag set, plain and combined.
TEST(EditorEnginesTest, HostileKeysAndPointsAreRefused)
{
    for (bool singleLine : {false, true}) {
        SCOPED_TRACE(singleLine ? "single" : "multi");
        EditFixture fixture(true, singleLine);
        fixture.Append("ab cd");
        fixture.Layout();
        for (uint32_t code : {0U, 0xffffffffU})
            for (uint32_t flags : {0U, 0x10U, 0x20U, 0x40U, 0x70U, 0xffffffffU})
                EXPECT_FALSE(fixture.Key(code, flags).handled);
        int32_t result = 0;
        for (int32_t x : {INT_MIN, INT_MAX})
            for (int32_t y : {INT_MIN, INT_MAX}) {
                // Coordinates at the ends of the int range would overflow in a plain sum or
                // difference with an offset. The answers of the three mouse calls are not checked;
                // what is required is that the text can still be laid out and drawn afterwards and
                // has not changed.
                const CGPPoint point(x, y);
                fixture.Texter().MouseDown(nullptr, &point, &result);
                fixture.Texter().MouseDrag(nullptr, &point, &point, &result);
                fixture.Texter().MouseDownSelect(nullptr, &point, &result);
            }
        fixture.Layout();
        fixture.Draw();
        EXPECT_EQ(fixture.Text(), "ab cd");
    }
}

} // namespace editor_engines_test
