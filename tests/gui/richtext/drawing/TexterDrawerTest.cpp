/*
 * Tests the drawing of rich text by comparing what reaches spy surfaces and painters with expected
 * lists of strings. A typical case builds a fixture, appends text, sets formats or selections,
 * lays the text out and then draws it through a drawer, the engine or a piece function. The order
 * matters: settings that shape the rows have to be in place before the layout, and the layout
 * before the drawing. Expected coordinates rest on the spy's metrics, where a letter is 7 wide, a
 * blank 8 and a row 13 high. The helpers turn a drawing into text lines and filter them by prefix,
 * so a failure shows readable names and rectangles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/drawing/CExTexterDrawer.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/embedded/Sections.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

namespace texter_drawer_test {

// An engine that notes what the draw pass record held when it was asked to draw.
class FactorRecordingEngine final : public CExTextLiner
{
public:
    // The values are copied out of the record while the call runs, so the checks made afterwards
    // don't depend on how long the record lives. The record and its attribute stacks must exist,
    // since both are dereferenced without a test.
    void Draw(CExTexter*, IGPSurface*, CEtDrawInfo* record) override
    {
        ++draws;
        scale = record->m_scale;
        horizontal = record->m_horizontalStretch;
        vertical = record->m_verticalStretch;
        CExAttributeStacks* stacks = record->GetAttributeStacks();
        stackHorizontal = stacks->GetHorizontalFactor();
        stackVertical = stacks->GetVerticalFactor();
        painter = record->m_painter;
        hasFont = record->m_font != nullptr;
        rect = record->m_rect;
    }

    int draws = 0;
    // The factors start at -1, a value no case expects, so a factor that was not copied cannot
    // pass for a right one.
    float scale = -1.0F;
    float horizontal = -1.0F;
    float vertical = -1.0F;
    float stackHorizontal = -1.0F;
    float stackVertical = -1.0F;
    IGPPainter* painter = nullptr;
    bool hasFont = false;
    CGPRect rect;
};

// The pieces a drawing of the fixture's texter asked for whose names start with the prefix.
std::vector<std::string> DrawnPieces(EditFixture& fixture, const char* prefix, int32_t width = 700)
{
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test. Pieces keep the order in which they were drawn, and the expected lists depend on that
    // order.
    std::vector<std::string> pieces;
    for (const std::string& piece : fixture.Draw(width))
        if (piece.rfind(prefix, 0) == 0)
            pieces.push_back(piece);
    return pieces;
}

// A texter whose own engine is replaced by the recording one, so that a drawer's work can be seen
// just before any text would be drawn.
class EngineSwappingTexter final : public CExTexter
{
public:
    // The member initialiser of engine runs before this body, so the new engine exists when it is
    // handed to SwapEngine. What the swap returns is deleted here, while nothing in the test
    // deletes the recording engine.
    EngineSwappingTexter() : CExTexter(false, false, '\0') { delete SwapEngine(engine); }
    FactorRecordingEngine* engine = new FactorRecordingEngine();
};

// Each row puts the keys into a property bag, draws once and reads the factors from the recording
// engine. The percentage and the vertical factor end up together in the scale, while the
// horizontal factor stays apart: 200 percent gives scale 2, and 100 percent with a vertical
// stretch of 2 gives 2 as well.
TEST(TexterDrawerTest, StretchKeysSetTheFactors)
{
    struct Case
    {
        const char* name;
        bool bag;
        int percent; // -1: missing
        // The switch decides whether its factor counts: with both switches off, as in the first
        // row, the factors of 2.0 change nothing.
        bool stretchX;
        float scaleX;
        bool stretchY;
        float scaleY;
        float scale;
        float horizontal;
        float stackHorizontal;
        float stackVertical;
    };
    // A bag without a percentage gives scale 0, but no bag at all gives 1, so the two must not be
    // treated alike. In these rows the vertical factor on the stacks equals the scale, and the
    // horizontal one equals the record's horizontal stretch.
    const Case cases[] = {
        {"no stretch keys", true, 100, false, 2.0F, false, 2.0F, 1.0F, 1.0F, 1.0F, 1.0F},
        {"horizontal stretch", true, 100, true, 2.0F, false, 0.0F, 1.0F, 2.0F, 2.0F, 1.0F},
        {"exactly one stays one", true, 100, true, 1.0F, true, 2.0F, 2.0F, 1.0F, 1.0F, 2.0F},
        {"percent scales the fonts", true, 200, false, 0.0F, false, 0.0F, 2.0F, 1.0F, 1.0F, 2.0F},
        {"missing percent", true, -1, true, 2.0F, false, 0.0F, 0.0F, 2.0F, 2.0F, 0.0F},
        {"no bag", false, 0, false, 0.0F, false, 0.0F, 1.0F, 1.0F, 1.0F, 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineSwappingTexter texter;
        PiecePainter painter;
        CExTexterDrawer drawer(&texter, nullptr, nullptr, CGPRect(0, 0, 50, 20), 0, 0);
        CLQBDPropBag bag(CaseFold::Off);
        // For -1 the key is left out instead of being set to some value, which is what makes the
        // missing percentage a case of its own. The values used here, up to 200, fit into the
        // byte.
        if (c.percent >= 0) {
            const auto percent = static_cast<uint8_t>(c.percent);
            bag.SetByte("percent", &percent);
        }
        bag.SetBool("stretch_x", &c.stretchX);
        bag.SetBool("stretch_y", &c.stretchY);
        bag.SetFloat("scale_x", &c.scaleX, 2);
        bag.SetFloat("scale_y", &c.scaleY, 2);
        PainterContext context{};
        // In the row without a bag the keys above are still set, but the context doesn't point to
        // the bag, so they cannot reach the drawer.
        context.params = c.bag ? &bag : nullptr;
        // The context travels as an integer in the last argument, so it and the bag it points to
        // must stay alive until the call returns.
        EXPECT_EQ(drawer.Call("draw", nullptr, nullptr, &painter, reinterpret_cast<uintptr_t>(&context)), 0);
        FactorRecordingEngine& engine = *texter.engine;
        // Stops the case if the engine was not asked to draw, as the values below would then be
        // the initial ones. A second draw would fail too, since it would overwrite the values of
        // the first.
        ASSERT_EQ(engine.draws, 1);
        // The scale is worked out from the percentage and the vertical factor, so it is compared
        // with a small tolerance. The horizontal factor is expected to arrive exactly as it was
        // given.
        EXPECT_FLOAT_EQ(engine.scale, c.scale);
        EXPECT_EQ(engine.horizontal, c.horizontal);
        EXPECT_EQ(engine.stackHorizontal, c.stackHorizontal);
        EXPECT_FLOAT_EQ(engine.stackVertical, c.stackVertical);
        EXPECT_EQ(engine.painter, &painter);
        // The test passes no font, so one found in the record was put there before the engine was
        // asked to draw.
        EXPECT_TRUE(engine.hasFont);
    }
}

// What a drawing left on the spy surface and the painter, one line each.
std::vector<std::string> DrawnOn(const PassSurface& surface, const PiecePainter& painter)
{
    // The entries are grouped by where they were noted, not by time. That is enough here, because
    // the caller asks only whether the list is empty.
    std::vector<std::string> drawn = surface.calls;
    drawn.insert(drawn.end(), surface.output.begin(), surface.output.end());
    for (const std::string& text : surface.measured)
        drawn.push_back("measured " + text);
    drawn.insert(drawn.end(), painter.pieces.begin(), painter.pieces.end());
    return drawn;
}

// Without a texter, a surface or a painter nothing is drawn: the surface hears nothing and
// the painter paints nothing, where the same calls with all three draw (the rows marked so).
TEST(TexterDrawerTest, WithoutTexterOrPainterNothingIsDrawn)
{
    // Text, a selection and a layout give the rows that should draw something to show, so that the
    // empty rows mean something by contrast.
    EditFixture fixture(true);
    fixture.Append("ab");
    fixture.Select(0, 1);
    fixture.Layout();
    CExTexter* texter = &fixture.Texter();
    CGPFont4Edit underlined;
    // Without an underline in the record's font the row "lines" would have no line to paint and
    // could not serve as the counterpart of the rows that must stay empty.
    underlined.SetUnderline(1);
    const CGPRect rect(0, 0, 50, 20);
    // The pieces' record: with the painter, or without it.
    const auto record = [&underlined, &rect](PiecePainter* painter) {
        auto made = std::make_unique<CEtDrawInfo>(rect, painter, nullptr, nullptr, 0, 0);
        made->m_font = &underlined;
        return made;
    };
    struct Case
    {
        const char* name;
        std::function<void(PassSurface*, PiecePainter*)> draw;
        // True if at least one entry is expected, of whatever sort. The layout row has no use for
        // the painter and is still marked true, as calls or measured texts on the surface count as
        // well.
        bool draws;
    };
    // The functions capture the texter, the rectangle and the record maker by reference, which
    // works because they run in the loop below, while these locals are still alive.
    const Case cases[] = {
        {"drawer with a texter",
         [&](PassSurface* s, PiecePainter* p) {
             CExTexterDrawer(texter, s, nullptr, rect, 0, 0).Call("draw", nullptr, nullptr, p, 0);
         },
         true},
        {"drawer without a texter",
         [&](PassSurface* s, PiecePainter* p) {
             CExTexterDrawer(nullptr, s, nullptr, rect, 0, 0).Call("draw", nullptr, nullptr, p, 0);
         },
         false},
        {"texter in a rectangle",
         [&](PassSurface* s, PiecePainter* p) {
             DrawTexterInRect(texter, s, {rect, p});
         },
         true},
        {"no texter in a rectangle",
         [&](PassSurface* s, PiecePainter* p) {
             DrawTexterInRect(nullptr, s, {rect, p});
         },
         false},
        {"no texter, plain", [&](PassSurface* s, PiecePainter*) { DrawTexterPlain(nullptr, s, rect, 0, 0); },
         false},
        {"texter laid out", [&](PassSurface* s, PiecePainter*) { LayoutTexterUnbounded(texter, s, false); },
         true},
        {"no texter laid out",
         [&](PassSurface* s, PiecePainter*) { LayoutTexterUnbounded(nullptr, s, false); }, false},
        {"selection",
         [&](PassSurface* s, PiecePainter* p) {
             DrawSelectionPiece(s, 0, 10, 5, record(p).get(), "sel.back");
         },
         true},
        {"selection without a painter",
         [&](PassSurface* s, PiecePainter*) {
             DrawSelectionPiece(s, 0, 10, 5, record(nullptr).get(), "sel.back");
         },
         false},
        {"selection without a record",
         [&](PassSurface* s, PiecePainter*) { DrawSelectionPiece(s, 0, 10, 5, nullptr, "sel.back"); }, false},
        {"selection without a surface",
         [&](PassSurface*, PiecePainter* p) {
             // The painter is there and would note a piece, so an empty result shows that the
             // missing surface alone stops the drawing.
             DrawSelectionPiece(nullptr, 0, 10, 5, record(p).get(), "sel.back");
         },
         false},
        {"lines", [&](PassSurface* s, PiecePainter* p) { DrawLinePieces(s, 0, 10, 5, record(p).get()); },
         true},
        {"lines without a painter",
         [&](PassSurface* s, PiecePainter*) { DrawLinePieces(s, 0, 10, 5, record(nullptr).get()); }, false},
        {"lines without a surface",
         [&](PassSurface*, PiecePainter* p) { DrawLinePieces(nullptr, 0, 10, 5, record(p).get()); }, false},
        {"shortcut",
         [&](PassSurface* s, PiecePainter* p) { DrawShortcutPiece(s, 0, 10, 5, record(p).get()); }, true},
        {"shortcut without a painter",
         [&](PassSurface* s, PiecePainter*) { DrawShortcutPiece(s, 0, 10, 5, record(nullptr).get()); },
         false},
        {"shortcut without a surface",
         [&](PassSurface*, PiecePainter* p) { DrawShortcutPiece(nullptr, 0, 10, 5, record(p).get()); },
         false},
        {"baseline", [&](PassSurface* s, PiecePainter* p) { DrawBaselinePiece(s, rect, record(p).get()); },
         true},
        {"baseline without a painter",
         [&](PassSurface* s, PiecePainter*) { DrawBaselinePiece(s, rect, record(nullptr).get()); }, false},
        {"baseline without a surface",
         [&](PassSurface*, PiecePainter* p) { DrawBaselinePiece(nullptr, rect, record(p).get()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new surface and painter for each case, since entries left by an earlier case would
        // make an empty drawing look like a full one.
        PassSurface surface;
        PiecePainter painter;
        c.draw(&surface, &painter);
        const std::vector<std::string> drawn = DrawnOn(surface, painter);
        if (c.draws)
            EXPECT_FALSE(drawn.empty());
        else
            EXPECT_EQ(drawn, std::vector<std::string>{});
    }
}

// The underline covers the glyphs 0 to 2 and the selection 2 to 4, so they meet at x 14 without
// sharing a glyph. The expected list has one set of pieces per glyph, each 7 wide, with a selected
// glyph's cover following its background directly.
TEST(TexterDrawerTest, SelectionAndLinesArePiecesOfTheirElements)
{
    EditFixture fixture(true);
    fixture.Append("abcdef");
    // SetFontOfSelection works on the current selection, so the range to underline is selected
    // first. The selection then moves on to the range that is to be drawn as selected, and the
    // underline stays behind.
    fixture.Select(0, 2);
    ASSERT_TRUE(fixture.Texter().SetFontOfSelection(kExKindFontUnderline, 1, 0));
    fixture.Select(2, 4);
    fixture.Layout();
    std::vector<std::string> pieces;
    for (const std::string& piece : fixture.Draw())
        if (piece.rfind("sel.", 0) == 0 || piece.rfind("underline", 0) == 0)
            pieces.push_back(piece);
    const std::vector<std::string> expected = {
        "underline (0,13,7,13) size=1", "underline (7,13,14,13) size=1", "sel.back (14,0,21,13)",
        "sel.cover (14,0,21,13)",       "sel.back (21,0,28,13)",         "sel.cover (21,0,28,13)",
    };
    EXPECT_EQ(pieces, expected);
}

// The call passes x 5, y 30 and width 40, so both kinds of line run from 5 to 45. The underline is
// flat at y 30, while the strike-out's rectangle begins at 30 - 13 = 17, the font height above it.
// The stored kind comes back as the piece's size.
TEST(TexterDrawerTest, LinePiecesFollowTheStoredKinds)
{
    struct Case
    {
        const char* name;
        int underline;
        int strikeOut;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"none", 0, 0, {}},
        {"underline", 2, 0, {"underline (5,30,45,30) size=2"}},
        {"strike-out", 0, 1, {"strikeout (5,17,45,30) size=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassSurface surface;
        PiecePainter painter;
        CGPFont4Edit font;
        font.SetUnderline(c.underline);
        font.SetStrikeOut(c.strikeOut);
        CEtDrawInfo record(CGPRect(0, 0, 100, 100), &painter, nullptr, nullptr, 0, 0);
        record.m_font = &font;
        record.m_fontHeight = 13;
        DrawLinePieces(&surface, 5, 30, 40, &record);
        EXPECT_EQ(painter.pieces, c.pieces);
    }
}

// The gutter column sits before the text on the left and after it on the right, at the
// gap from the text; its numbers go in the rows' bands. Number mode 1 puts the numbers into
// the text as elements, which draw the same piece in the gutter themselves.
TEST(TexterDrawerTest, NumberGutterDrawsColumnAndRowNumbers)
{
    struct Case
    {
        const char* name;
        bool left;
        // Decides between numbering paragraphs and numbering rows. With "aaa bbb" wrapped, the row
        // at y 13 gets no number in the first mode, and "c" at y 26 takes index 1; in the second
        // mode the wrapped row has index 1 and "c" has 2.
        bool everyRow;
        int mode;
        const char* text;
        int32_t width;
        std::vector<std::string> pieces;
    };
    // At width 64 the text is 40 wide beside the gutter: "aaa " fills a row, "bbb" wraps
    // (the first paragraph breaks at words).
    const Case cases[] = {
        {"left",
         true,
         false,
         0,
         "a\nb\nc",
         700,
         {"num.back (0,0,20,400)", "num (0,0,20,13) index=0", "num (0,13,20,26) index=1",
          "num (0,26,20,39) index=2", "num.cover (0,0,20,400)"}},
        {"left, numbers as elements",
         true,
         false,
         1,
         "ab\ncd\ne",
         700,
         {"num.back (0,0,20,400)", "num (0,0,20,13) index=0", "num (0,13,20,26) index=1",
          "num (0,26,20,39) index=2", "num.cover (0,0,20,400)"}},
        {"right: at the text's right edge plus the gap",
         false,
         false,
         0,
         "a\nb\nc",
         700,
         {"num.back (680,0,700,400)", "num (680,0,700,13) index=0", "num (680,13,700,26) index=1",
          "num (680,26,700,39) index=2", "num.cover (680,0,700,400)"}},
        {"right, numbers as elements",
         false,
         false,
         1,
         "a\nb\nc",
         700,
         {"num.back (680,0,700,400)", "num (680,0,700,13) index=0", "num (680,13,700,26) index=1",
          "num (680,26,700,39) index=2", "num.cover (680,0,700,400)"}},
        {"right, a wrapped paragraph numbered once",
         false,
         false,
         0,
         "aaa bbb\nc",
         64,
         {"num.back (44,0,64,400)", "num (44,0,64,13) index=0", "num (44,26,64,39) index=1",
          "num.cover (44,0,64,400)"}},
        {"right, every row numbered",
         false,
         true,
         0,
         "aaa bbb\nc",
         64,
         {"num.back (44,0,64,400)", "num (44,0,64,13) index=0", "num (44,13,64,26) index=1",
          "num (44,26,64,39) index=2", "num.cover (44,0,64,400)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture;
        fixture.Append(c.text);
        // Just the first paragraph's header is changed, which is why the paragraph that has to
        // wrap stands first in the texts.
        auto* header = dynamic_cast<CExTextRowHeader*>(fixture.Texter().GetFirstRowHeader());
        ASSERT_NE(header, nullptr);
        header->SetScanMode(7);
        CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
        ASSERT_NE(format, nullptr);
        // The gutter is set up before the layout, because its gap and width reduce the room in
        // which the rows are broken.
        format->SetGap(4);
        format->SetWidth(20);
        format->SetFlags(CExParagraphFormat::kLeft, c.left);
        format->SetFlags(CExParagraphFormat::kEveryRow, c.everyRow);
        format->SetNumberMode(c.mode, nullptr);
        // Layout and drawing get the same width, since the place of a column on the right is
        // measured from it.
        fixture.Layout(c.width);
        EXPECT_EQ(DrawnPieces(fixture, "num", c.width), c.pieces);
    }
}

// A collapsed section's rows are hidden, not numbered: its button's row (3 pixels high) is
// numbered and the row after the section takes the next number, in the gutter as in the
// text. Open, each of its rows is numbered.
TEST(TexterDrawerTest, NumberGutterNumbersTheRowsACollapsedSectionLeaves)
{
    struct Case
    {
        const char* name;
        int mode;
        bool open;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"collapsed",
         0,
         false,
         {"num (0,0,20,13) index=0", "num (0,13,20,16) index=1", "num (0,16,20,29) index=2"}},
        {"collapsed, numbers as elements",
         1,
         false,
         {"num (0,0,20,13) index=0", "num (0,13,20,16) index=1", "num (0,16,20,29) index=2"}},
        {"open",
         0,
         true,
         {"num (0,0,20,13) index=0", "num (0,13,20,26) index=1", "num (0,26,20,39) index=2",
          "num (0,39,20,52) index=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture;
        fixture.Append("a\n");
        // The section begins here and ends at AddOpenshutEnd, so text appended between the two
        // calls belongs to it.
        CExTextOpenshutExpand* button = fixture.Texter().AddOpenshut(nullptr, 5, false, 0);
        ASSERT_NE(button, nullptr);
        fixture.Append("b\nc");
        fixture.Texter().AddOpenshutEnd(0);
        // The line break comes after the section's end, which puts "d" on a row of its own outside
        // the section, visible in both states.
        fixture.Append("\nd");
        // The state has to be stored before the layout, which gives the hidden rows no height.
        button->StoreOpenState(c.open);
        CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
        ASSERT_NE(format, nullptr);
        format->SetGap(4);
        format->SetWidth(20);
        format->SetFlags(CExParagraphFormat::kLeft, true);
        format->SetNumberMode(c.mode, nullptr);
        fixture.Layout();
        // The blank and bracket in the prefix leave out the column's background and cover, so just
        // the numbers are compared.
        EXPECT_EQ(DrawnPieces(fixture, "num ("), c.pieces);
    }
}

// Through the edit painter the gutter reads 1, 2, 3 down the rows: the piece's index plus
// one, for the first row too.
TEST(TexterDrawerTest, NumberGutterReadsFromOneThroughTheEditPainter)
{
    struct Case
    {
        const char* name;
        int mode;
        bool everyRow;
        const char* text;
        int32_t width;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"paragraphs", 0, false, "a\nb\nc", 700, {"1", "2", "3"}},
        {"numbers as elements", 1, false, "a\nb\nc", 700, {"1", "2", "3"}},
        {"a wrapped paragraph numbered once", 0, false, "aaa bbb\nc", 64, {"1", "2"}},
        {"every row numbered", 0, true, "aaa bbb\nc", 64, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture;
        fixture.Append(c.text);
        auto* header = dynamic_cast<CExTextRowHeader*>(fixture.Texter().GetFirstRowHeader());
        ASSERT_NE(header, nullptr);
        header->SetScanMode(7);
        CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
        ASSERT_NE(format, nullptr);
        format->SetGap(4);
        format->SetWidth(20);
        format->SetFlags(CExParagraphFormat::kLeft, true);
        format->SetFlags(CExParagraphFormat::kEveryRow, c.everyRow);
        format->SetNumberMode(c.mode, nullptr);
        fixture.Layout(c.width);
        CLQEditPainterDefault painter;
        CEtDrawInfo record(CGPRect(0, 0, c.width, 400), &painter, nullptr, nullptr, 0, 0);
        CGPFont4Edit font;
        // The engine is called directly, without a drawer, so the test itself has to put a font
        // into the record.
        record.m_font = &font;
        // Drops the calls noted up to now, so that the search below sees those of the drawing.
        fixture.surface.calls.clear();
        fixture.Texter().GetEngine()->Draw(&fixture.Texter(), &fixture.surface, &record);
        // The gutter's texts: drawn into a rectangle left of the text's (x 0 to 20).
        std::vector<std::string> numbers;
        // The gutter is on the left, so its rectangles begin at x 0, while the text begins at 20 +
        // 4 = 24. The comma after the zero keeps out rectangles whose left edge merely starts with
        // that digit.
        const std::string gutterText = "DrawText (0,";
        for (const std::string& call : fixture.surface.calls)
            if (call.rfind(gutterText, 0) == 0) {
                const size_t open = call.find('"');
                // Takes what lies between the two quotation marks: with the first at position 20
                // and the second at 22, one character from position 21.
                numbers.push_back(call.substr(open + 1, call.find('"', open + 1) - open - 1));
            }
        EXPECT_EQ(numbers, c.numbers);
    }
}

// A tab's mark: one piece over a left or right tab; a centre tab's two halves flank its
// centred text, the second ending where the tab's width ended before the text took from it.
TEST(TexterDrawerTest, TabPiecesFlankTheTextOfACentreTab)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"right", 2, "\tab", {"tab (0,0,186,13) baseline=0 style=3 last=1"}},
        {"centre",
         1,
         "\tab",
         {"tab (0,0,93,13) baseline=0 style=3 last=0", "tab (107,0,200,13) baseline=0 style=3 last=1"}},
        {"centre, nothing after it",
         1,
         "\t",
         {"tab (0,0,100,13) baseline=0 style=3 last=0", "tab (100,0,200,13) baseline=0 style=3 last=1"}},
        {"centre, odd room",
         1,
         "\tabc",
         {"tab (0,0,90,13) baseline=0 style=3 last=0", "tab (111,0,200,13) baseline=0 style=3 last=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true);
        // The tab applies to the text appended before AddTabSettingEnd. The final argument, 3,
        // shows up again as the style of the pieces.
        fixture.Texter().AddTabSetting(200, c.mode, 3);
        fixture.Append(c.text);
        fixture.Texter().AddTabSettingEnd();
        fixture.Layout();
        EXPECT_EQ(DrawnPieces(fixture, "tab"), c.pieces);
    }
}

// Calls the piece functions with a record filled by hand, so each rectangle can be traced to its
// arguments. The number's column is measured from the record's left edge at 50: it ends at 50 - 4
// = 46 and begins at 46 - 20 = 26.
TEST(TexterDrawerTest, DirectPiecesTakeTheirRectangles)
{
    PassSurface surface;
    PiecePainter painter;
    CExParagraphFormat gutter;
    gutter.SetGap(4);
    gutter.SetWidth(20);
    CGPFont4Edit font;
    CEtDrawInfo record(CGPRect(50, 10, 150, 110), &painter, nullptr, nullptr, 0, 0);
    record.m_font = &font;
    // The selection piece is given its bottom, 40, and reaches up by the row height, so its top is
    // 40 - 13 = 27.
    record.m_rowHeight = 13;
    record.SetNumberSettings(&gutter);
    DrawNumberElement(&surface, 20, 33, 7, &record);
    DrawSelectionPiece(&surface, 60, 40, 14, &record, "sel.back");
    DrawShortcutPiece(&surface, 60, 40, 7, &record);
    // A shortcut of width 0 paints nothing, so this call has no entry in the expected list.
    DrawShortcutPiece(&surface, 60, 40, 0, &record);
    DrawBaselinePiece(&surface, CGPRect(60, 40, 90, 40), &record);
    // A baseline rectangle without width is left out too, although it is 10 high. The six calls
    // therefore leave four pieces.
    DrawBaselinePiece(&surface, CGPRect(60, 40, 60, 50), &record);
    const std::vector<std::string> expected = {
        "num (26,20,46,33) index=7",
        "sel.back (60,27,74,40)",
        "shortcut (60,40,67,40)",
        "baseline (60,40,90,40)",
    };
    EXPECT_EQ(painter.pieces, expected);
}

// The row is 37 wide and 13 high. Centred in 135 by 113 it begins at x (135 - 37) / 2 = 49 and y
// (113 - 13) / 2 = 50, and the text goes out at its baseline, 50 + 13 = 63. Both ways of drawing
// must arrive at the same point.
TEST(TexterDrawerTest, PlainEntryPointsDrawAndMeasure)
{
    EditFixture fixture;
    fixture.Append("a b c");
    LayoutTexterUnbounded(&fixture.Texter(), &fixture.surface, false);
    int32_t width = 0;
    int32_t height = 0;
    fixture.Texter().GetEngine()->GetExtent(&width, &height);
    EXPECT_EQ(width, 7 * 3 + 8 * 2) << "one row: three letters and two blanks of the spy's metrics";
    EXPECT_EQ(height, 13);

    // Text put out earlier would otherwise be the first entry, and the check below reads the first
    // one.
    fixture.surface.output.clear();
    CExTexterDrawRequest request;
    request.rect = CGPRect(0, 0, 135, 113);
    request.horizontalAlign = 2;
    request.verticalAlign = 2;
    DrawTexterInRect(&fixture.Texter(), &fixture.surface, request);
    // Has to stop the test, not just report, because front() on an empty vector is undefined. The
    // blank in the prefix that follows keeps 49,63 from matching a longer number.
    ASSERT_FALSE(fixture.surface.output.empty());
    EXPECT_EQ(fixture.surface.output.front().rfind("49,63 ", 0), 0U) << fixture.surface.output.front();
    fixture.surface.output.clear();
    fixture.Texter().DrawAligned(&fixture.surface, CGPRect(0, 0, 135, 113), 2, 2);
    ASSERT_FALSE(fixture.surface.output.empty());
    EXPECT_EQ(fixture.surface.output.front().rfind("49,63 ", 0), 0U) << fixture.surface.output.front();
}

// A surface and a painter that write into one log, so that the order of text outputs and
// pieces shows: "text x,y s" and "name (l,t,r,b)".
class BatchLogSurface final : public PassSurface
{
public:
    // The base class is called first, so the spy's own lists are filled as usual and the shared
    // log comes on top of them.
    void OutputText(int x, int y, const char* text, const CGPFont* font) override
    {
        PassSurface::OutputText(x, y, text, font);
        log->push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    // A run is logged as one line with its starting point, without the advances, in the same form
    // as a single output. How glyphs were joined therefore shows in the length of the text.
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override
    {
        PassSurface::OutputTextRun(x, y, text, advances, count, font);
        log->push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    // Belongs to the caller and has to be set before the first output, as it is used without a
    // test. The same holds for the painter's pointer.
    std::vector<std::string>* log = nullptr;
};

class BatchLogPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    BatchLogPainter() : CLQPainterImpl("batchlog", "batchlog") {}
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // The piece's name is read from the parameter "n". A piece without one is logged as "?",
        // which none of the default prefixes of DrawLogged lets through.
        const char* name =
            context != nullptr && context->params != nullptr ? context->params->GetString("n") : nullptr;
        log->push_back(std::string(name != nullptr ? name : "?") + " (" + std::to_string(rect->left) + "," +
                       std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
                       std::to_string(rect->bottom) + ")");
    }
    std::vector<std::string>* log = nullptr;
};

// Draws the laid-out fixture through a drawer over the rectangle; answers the lines of the
// log of text outputs and pieces that start with one of the prefixes (by default the text
// outputs and the glyph pieces).
std::vector<std::string> DrawLogged(EditFixture& fixture, const CGPRect& rect, uint8_t verticalAlign = 0,
                                    std::vector<const char*> prefixes = {"text ", "sel.", "underline ",
                                                                         "strikeout ", "blank "})
{
    // Surface and painter get the same log, so the order of its lines is the order of the drawing.
    // The log is declared before them and so outlives both.
    std::vector<std::string> log;
    BatchLogSurface surface;
    surface.log = &log;
    BatchLogPainter painter;
    painter.log = &log;
    CExTexterDrawer drawer(&fixture.Texter(), &surface, nullptr, rect, 0, verticalAlign);
    drawer.Call("draw", nullptr, nullptr, &painter, 0);
    std::vector<std::string> kept;
    // A line is added once for each prefix it starts with. The default prefixes exclude one
    // another, so no line is doubled; prefixes passed by a caller should do the same.
    for (const std::string& line : log)
        for (const char* prefix : prefixes)
            if (line.rfind(prefix, 0) == 0)
                kept.push_back(line);
    return kept;
}

// Neighbouring glyphs of one state share one piece of each kind, painted in the order one
// glyph paints them: background, blanks and lines before the run's text, the cover after
// it; a blank joins the run of the words around it. The
// pixels are those of the pieces glyph by glyph, whose rectangles join without gaps.
TEST(TexterDrawerTest, GlyphPiecesOfOneStateGoOutWithTheirTextRun)
{
    struct Case
    {
        const char* name;
        const char* text;
        // Zero means that no line is set. The ranges below include their first glyph and exclude
        // their last: 0 to 2 covers two glyphs, x 0 to 14.
        int32_t lineKind;
        int lineFirst, lineLast;
        int selectFirst, selectLast;
        std::vector<std::string> expected;
    };
    // In the second case the blank advances the text by 8, from 14 to 22, while its own piece is 7
    // wide. The selection still covers the full 7 + 8 + 7 pixels, from 7 to 29.
    const Case cases[] = {
        {"underline, then a selection",
         "abcdef",
         kExKindFontUnderline,
         0,
         2,
         2,
         4,
         {"underline (0,13,14,13)", "text 0,13 ab", "sel.back (14,0,28,13)", "text 14,13 cd",
          "sel.cover (14,0,28,13)", "text 28,13 ef"}},
        {"a selection over a blank",
         "ab cd",
         0,
         0,
         0,
         1,
         4,
         {"text 0,13 a", "sel.back (7,0,29,13)", "blank (14,0,21,13)", "text 7,13 b c",
          "sel.cover (7,0,29,13)", "text 29,13 d"}},
        {"an underline over part of a selection",
         "abcde",
         kExKindFontUnderline,
         0,
         3,
         1,
         5,
         {"underline (0,13,7,13)", "text 0,13 a", "sel.back (7,0,21,13)", "underline (7,13,21,13)",
          "text 7,13 bc", "sel.cover (7,0,21,13)", "sel.back (21,0,35,13)", "text 21,13 de",
          "sel.cover (21,0,35,13)"}},
    };
    for (const Case& c : cases) {
        EditFixture fixture(true);
        fixture.Append(c.text);
        if (c.lineKind != 0) {
            fixture.Select(c.lineFirst, c.lineLast);
            ASSERT_TRUE(fixture.Texter().SetFontOfSelection(c.lineKind, 1, 0)) << c.name;
        }
        // This selection replaces the one used for setting the line, so the line and the drawn
        // selection can cover different glyphs.
        fixture.Select(c.selectFirst, c.selectLast);
        if (c.selectFirst == c.selectLast)
            fixture.State().GetSelection().Clear();
        fixture.Layout();
        EXPECT_EQ(DrawLogged(fixture, CGPRect(0, 0, 700, 400)), c.expected) << c.name;
    }
}

// The y a logged entry is drawn at: the baseline of a text, the bottom of a piece.
int32_t LoggedBottom(const std::string& line)
{
    // In "text 7,13 b c" the y follows the first comma; searching from the end could hit a comma
    // in the text itself. In a piece such as "sel.back (7,0,29,13)" the bottom follows the last
    // one. stoi stops at the blank or bracket behind the number.
    if (line.rfind("text ", 0) == 0)
        return std::stoi(line.substr(line.find(',') + 1));
    return std::stoi(line.substr(line.rfind(',') + 1));
}

// Drawing only the rows inside the rectangle paints exactly what the whole drawing paints
// there: rows above it still carry the selection and the underline on to the rows drawn.
// Top-aligned text keeps its place when the rectangle's bottom moves, bottom-aligned text
// when its top moves.
TEST(TexterDrawerTest, OnlyTheRowsInsideTheRectangleAreDrawnAsInTheWholeDrawing)
{
    EditFixture fixture(true);
    fixture.Append("r0\nr1\nr2\nr3\nr4\nr5\nr6\nr7");
    // Both ranges span nine positions, while a row holds two characters and its break, so they
    // cross several row ends. That makes some bands begin where the underline or the selection is
    // already running.
    fixture.Select(4, 13);
    ASSERT_TRUE(fixture.Texter().SetFontOfSelection(kExKindFontUnderline, 1, 0));
    fixture.Select(7, 16);
    fixture.Layout();
    constexpr int32_t kTop = 296;
    constexpr int32_t kRows = 8;
    // The rectangle is exactly as high as the eight rows, 296 to 400, so top and bottom alignment
    // put the rows at the same places and the whole drawing can serve both kinds of band.
    constexpr int32_t kBottom = kTop + 13 * kRows;
    const std::vector<std::string> whole = DrawLogged(fixture, CGPRect(0, kTop, 700, kBottom));
    struct Band
    {
        const char* name;
        uint8_t align;
        int32_t top, bottom;
        int firstRow, endRow; // the rows [first, end) reach into the rectangle
    };
    // Bands that move the top use bottom alignment, 3, and bands that move the bottom use top
    // alignment, 0. A row that is merely cut is expected whole: a top of 296 + 26 + 6 = 328 lies
    // inside the third row, 322 to 335, which still counts.
    const Band bands[] = {
        {"the last three rows", 3, kTop + 13 * 5, kBottom, 5, 8},
        {"the last row", 3, kTop + 13 * 7, kBottom, 7, 8},
        {"from inside the third row", 3, kTop + 13 * 2 + 6, kBottom, 2, 8},
        {"the first two rows", 0, kTop, kTop + 26, 0, 2},
        {"up to inside the fourth row", 0, kTop, kTop + 13 * 3 + 5, 0, 4},
        {"every row", 0, kTop, kBottom, 0, 8},
    };
    for (const Band& band : bands) {
        std::vector<std::string> expected;
        for (const std::string& line : whole) {
            // A bottom edge is also the next row's top, so 1 is taken off before dividing: 309
            // gives 12 / 13 = 0, the first row, and 322 gives 25 / 13 = 1. Without it each entry
            // would be counted one row too low.
            const int row = (LoggedBottom(line) - kTop - 1) / 13;
            if (row >= band.firstRow && row < band.endRow)
                expected.push_back(line);
        }
        // If nothing were expected, a drawing that paints nothing would pass the comparison.
        ASSERT_FALSE(expected.empty()) << band.name;
        EXPECT_EQ(DrawLogged(fixture, CGPRect(0, band.top, 700, band.bottom), band.align), expected)
            << band.name;
    }
}

// A paragraph's shading begins at the top of the text where it is drawn: the rectangle's
// top, moved by the vertical alignment of the two rows (26 high) in its 100 pixels; it ends
// under its paragraph's row (the second paragraph has none).
TEST(TexterDrawerTest, TheFirstShadingBeginsAtTheTextsTop)
{
    struct Case
    {
        const char* name;
        uint8_t align;
        const char* expected;
    };
    const Case cases[] = {
        {"top", 0, "para.shading (0,50,201,64)"},
        {"centred", 2, "para.shading (0,87,201,101)"},
        {"bottom", 3, "para.shading (0,124,201,138)"},
    };
    EditFixture fixture(true);
    fixture.Append("ab\ncd");
    CExTextRowHeaderRichEx* header = nullptr;
    // Takes the first matching header, which belongs to the first paragraph, and passes over the
    // later ones.
    for (CSGPEntity* e : fixture.Elements())
        if (header == nullptr)
            header = dynamic_cast<CExTextRowHeaderRichEx*>(e);
    ASSERT_NE(header, nullptr);
    header->NewShading();
    // One layout serves the three drawings, since the vertical alignment is given to the drawer
    // and not to the layout.
    fixture.Layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawLogged(fixture, CGPRect(0, 50, 200, 150), c.align, {"para."}),
                  std::vector<std::string>{c.expected});
    }
}

// "ab" and "cd", rows 13 high from the top of the rectangle at 50, one of them shaded: the
// shading covers its paragraph's rows (right and bottom one past them), moved in by its
// insets; the last paragraph's shading is drawn when the text ends.
TEST(TexterDrawerTest, ShadingsCoverTheirParagraphsInsideTheirInsets)
{
    struct Case
    {
        const char* name;
        int paragraph;
        // In the order left, top, right, bottom. Positive values move an edge inwards: the first
        // paragraph's (0,50,201,64) with 2, 1, 3, 4 becomes (2,51,198,60). The type is signed
        // because negative values move the edges outwards, as in the last row, where 201 + 3 =
        // 204.
        int8_t insets[4];
        const char* expected;
    };
    const Case cases[] = {
        {"first, no insets", 0, {0, 0, 0, 0}, "para.shading (0,50,201,64)"},
        {"first, inset", 0, {2, 1, 3, 4}, "para.shading (2,51,198,60)"},
        {"last, no insets", 1, {0, 0, 0, 0}, "para.shading (0,63,201,77)"},
        {"last, inset", 1, {2, 1, 3, 4}, "para.shading (2,64,198,73)"},
        {"last, reaching out", 1, {-2, -1, -3, -4}, "para.shading (-2,62,204,81)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true);
        fixture.Append("ab\ncd");
        std::vector<CExTextRowHeaderRichEx*> headers;
        // The headers are collected in the order of the elements, so a header's index is the
        // number of its paragraph.
        for (CSGPEntity* e : fixture.Elements())
            if (auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(e); header != nullptr)
                headers.push_back(header);
        // Checked before the list is indexed with the case's paragraph number, which may be 1.
        ASSERT_EQ(headers.size(), 2U);
        // The shading has to be created first, because the next line sets the insets on the object
        // that GetShading returns.
        headers[c.paragraph]->NewShading();
        headers[c.paragraph]->GetShading()->SetInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        fixture.Layout();
        EXPECT_EQ(DrawLogged(fixture, CGPRect(0, 50, 200, 150), 0, {"para."}),
                  std::vector<std::string>{c.expected});
    }
}

} // namespace texter_drawer_test
