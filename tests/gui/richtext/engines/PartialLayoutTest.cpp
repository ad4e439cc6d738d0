#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CExEditorMultiLine.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/layout/CExTextChanges.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/lexing/TokenMarks.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"

namespace partial_layout_test {

using namespace edit_keys;

constexpr int32_t kWrapWidth = 100; // 14 characters of the spy's metrics
constexpr int32_t kWordWrapMode = 7;

// Everything a layout decides, in text: each row's place, size and characters (an
// automatic line feed as '|'), the extent, the caret's x and the caret's row.
std::vector<std::string> LayoutPicture(EditFixture& fixture)
{
    CExTexter& texter = fixture.Texter();
    auto* engine = dynamic_cast<CExEditorMultiLine*>(texter.GetEngine());
    std::vector<std::string> picture;
    if (engine == nullptr || engine->GetRows() == nullptr)
        return picture;
    CExTextRows* rows = engine->GetRows();
    std::vector<CExTextRow*> ordered;
    CSGPEntity* entry = rows->GetTerminator();
    do {
        if (auto* row = dynamic_cast<CExTextRow*>(entry); row != nullptr)
            ordered.push_back(row);
        entry = entry->GetNext();
    } while (entry != rows->GetTerminator());
    int caretRow = -1;
    for (size_t r = 0; r < ordered.size(); ++r) {
        CExTextRow* row = ordered[r];
        CSGPEntity* first = row->GetFirstElement();
        CSGPEntity* end = r + 1 < ordered.size() ? ordered[r + 1]->GetFirstElement() : texter.GetTerminator();
        std::string text;
        for (CSGPEntity* e = first; e != end && !texter.IsTerminator(e); e = e->GetNext()) {
            if (e->GetKind() == kExKindAutoLf) {
                text += '|';
                continue;
            }
            CLQString piece;
            e->AppendText(piece);
            if (piece.GetText() != nullptr)
                text += piece.GetText();
        }
        if (engine->GetCurrentRow() == row)
            caretRow = static_cast<int>(r);
        picture.push_back(std::to_string(row->GetTop()) + "+" + std::to_string(row->GetRowHeight()) + " w" +
                          std::to_string(row->GetWidth()) + " [" + text + "]");
    }
    int32_t width = 0;
    int32_t height = 0;
    engine->GetExtent(&width, &height);
    picture.push_back("extent " + std::to_string(width) + "x" + std::to_string(height));
    picture.push_back("caret x" + std::to_string(fixture.State().GetCaret().GetX()) + " row " +
                      std::to_string(caretRow));
    return picture;
}

// Lays the fixture out as a key script leaves it, then again as a whole; answers whether
// the first layout was partial and expects both to decide the same.
bool LayOutAndCompare(EditFixture& fixture, const std::string& step)
{
    fixture.Layout(kWrapWidth);
    auto* engine = dynamic_cast<CExEditorMultiLine*>(fixture.Texter().GetEngine());
    const bool partial = engine != nullptr && engine->WasLastLayoutPartial();
    const std::vector<std::string> relaid = LayoutPicture(fixture);
    fixture.Texter().GetChanges().NoteWhole();
    fixture.Layout(kWrapWidth);
    EXPECT_FALSE(engine->WasLastLayoutPartial()) << step;
    EXPECT_EQ(relaid, LayoutPicture(fixture)) << step;
    return partial;
}

void WrapWords(EditFixture& fixture)
{
    if (auto* header = dynamic_cast<CExTextRowHeader*>(fixture.Texter().GetFirstRowHeader());
        header != nullptr)
        header->SetScanMode(kWordWrapMode);
}

// After each edit a layout breaks again only the paragraphs around the change and moves
// the rows after them; its rows, automatic line feeds, extent and caret are those a whole
// layout makes.
TEST(PartialLayoutTest, RowsAfterAnEditAreThoseOfAWholeLayout)
{
    // Six paragraphs; the second to the fifth wrap at 14 characters.
    const char* kText = "first\nalpha beta gamma delta\nthe quick brown fox jumps\nover the lazy dog again\n"
                        "lorem ipsum dolor sit amet\nlast";
    struct Step
    {
        const char* what;
        int caret;        // caret placed after this many characters first, -1: left where it is
        int selectTo;     // with a selection to here, -1: none
        const char* text; // typed, or null
        uint32_t key;     // pressed when no text
        uint32_t flags;
        bool partial; // the layout is partial
    };
    struct Script
    {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Script> scripts = {
        {"typing in the middle, then undo",
         {
             {"a word typed into the third paragraph", 36, -1, "xyzzy plugh ", 0, 0, true},
             {"a letter more", -1, -1, "q", 0, 0, true},
             {"undo", -1, -1, nullptr, kZ, kCtrl, true},
             {"undo again", -1, -1, nullptr, kZ, kCtrl, true},
             {"redo", -1, -1, nullptr, kY, kCtrl, true},
         }},
        {"deleting across a paragraph break",
         {
             {"from the second into the third paragraph", 12, 40, nullptr, kDelete, 0, true},
             {"undo", -1, -1, nullptr, kZ, kCtrl, true},
             {"Backspace joins two paragraphs", 29, -1, nullptr, kBack, 0, true},
             {"undo", -1, -1, nullptr, kZ, kCtrl, true},
         }},
        {"wrapping changes at a paragraph's end",
         {
             {"a long word at the end of the fourth paragraph", 78, -1, "abcdefghijklmnopqrs", 0, 0, true},
             {"Backspace", -1, -1, nullptr, kBack, 0, true},
             {"Enter splits it", 70, -1, nullptr, kEnter, 0, true},
             {"undo", -1, -1, nullptr, kZ, kCtrl, true},
         }},
        {"the first and the last paragraph lay out whole",
         {
             {"typing in the first", 2, -1, "aaa bbb ccc ddd", 0, 0, false},
             {"typing in the last", 123, -1, "zzz yyy xxx www", 0, 0, false},
         }},
    };
    for (const Script& script : scripts) {
        EditFixture fixture;
        WrapWords(fixture);
        fixture.Append(kText);
        fixture.Layout(kWrapWidth);
        for (const Step& step : script.steps) {
            const std::string where = std::string(script.name) + ": " + step.what;
            if (step.caret >= 0)
                fixture.PlaceCaret(step.caret);
            if (step.selectTo >= 0)
                fixture.Select(step.caret, step.selectTo);
            if (step.text != nullptr)
                ASSERT_TRUE(fixture.Texter().HandleChar(step.text)) << where;
            else
                ASSERT_TRUE(fixture.Key(step.key, step.flags).handled) << where;
            EXPECT_EQ(LayOutAndCompare(fixture, where), step.partial) << where;
        }
    }
}

// A lexer's token marks: fonts close where their tokens end, so a paragraph that starts
// outside a token font starts as every other does and may be broken again alone; a token
// font open across the break before the change keeps the whole layout.
TEST(PartialLayoutTest, TokenMarksLayOutPartlyUnlessAFontSpansTheBreak)
{
    // "alpha beta gamma delta" is the second paragraph (characters 6-28), "the quick brown
    // fox jumps" the third (29-54), "over the lazy dog again" the fourth (55-78).
    const char* kText = "first\nalpha beta gamma delta\nthe quick brown fox jumps\nover the lazy dog again\n"
                        "lorem ipsum dolor sit amet\nlast";
    struct Token
    {
        int first;
        int last;
        int32_t number; // 1 has a font, 2 none
    };
    struct Case
    {
        const char* name;
        std::vector<Token> tokens;
        int caret;
        bool partial;
    };
    const std::vector<Token> inside = {{12, 21, 1}, {33, 37, 2}};
    const std::vector<Token> across = {{12, 21, 1}, {49, 58, 1}};
    const Case cases[] = {
        {"typed in a paragraph after the tokens", inside, 60, true},
        {"typed inside a token font", inside, 14, true},
        {"typed after a font open across the break", across, 70, false},
        {"typed before that font", across, 14, true},
    };
    RefPtr<CExTexterParsing> parsing =
        RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(static_cast<CLQInterpretBase*>(nullptr), 1));
    parsing->GetTokenFont(1, true)->SetSize(20);
    for (const Case& c : cases) {
        EditFixture fixture;
        fixture.surface.charWidthsBySize[20] = 11;
        WrapWords(fixture);
        fixture.Append(kText);
        CExTexterParser receiver(parsing.Get());
        std::vector<std::pair<CSGPEntity*, CSGPEntity*>> runs;
        for (const Token& token : c.tokens)
            runs.emplace_back(fixture.StopAfter(token.first + 1), fixture.StopAfter(token.last + 1));
        for (size_t k = 0; k < runs.size(); ++k)
            ASSERT_NE(
                receiver.OnToken(&fixture.Texter(), c.tokens[k].number, "", runs[k].first, runs[k].second),
                nullptr);
        fixture.Layout(kWrapWidth);
        fixture.PlaceCaret(c.caret);
        ASSERT_TRUE(fixture.Texter().HandleChar("zz q")) << c.name;
        EXPECT_EQ(LayOutAndCompare(fixture, c.name), c.partial) << c.name;
    }
}

// The first paragraph is broken again with the changed ones: when it wraps, its rows take
// the automatic line feeds that layout made.
TEST(PartialLayoutTest, AWrappedFirstParagraphTakesItsNewLineFeeds)
{
    EditFixture fixture;
    WrapWords(fixture);
    fixture.Append("the first paragraph wraps twice\nalpha beta gamma\nthe quick brown fox\nlast");
    fixture.Layout(kWrapWidth);
    fixture.PlaceCaret(52);
    ASSERT_TRUE(fixture.Texter().HandleChar("zz"));
    EXPECT_TRUE(LayOutAndCompare(fixture, "typed in the third paragraph"));
    fixture.PlaceCaret(40);
    ASSERT_TRUE(fixture.Key(kBack).handled);
    EXPECT_TRUE(LayOutAndCompare(fixture, "Backspace in the second"));
}

// Edits at two places before one layout break again the paragraphs from the first to the
// second; the rows after each paragraph break that the edits moved keep their breaks.
TEST(PartialLayoutTest, TwoEditsBeforeOneLayoutLayOutPartly)
{
    EditFixture fixture;
    WrapWords(fixture);
    fixture.Append("first\nalpha beta gamma delta\nthe quick brown fox\nover the lazy dog\nlast");
    fixture.Layout(kWrapWidth);
    fixture.PlaceCaret(30);
    ASSERT_TRUE(fixture.Texter().HandleChar("yyy zz"));
    fixture.PlaceCaret(12);
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    ASSERT_TRUE(fixture.Key(kBack).handled);
    ASSERT_TRUE(fixture.Key(kBack).handled);
    EXPECT_TRUE(LayOutAndCompare(fixture, "two places"));
}

// Changes the partial layout cannot follow lay the whole text out.
TEST(PartialLayoutTest, ChangesItCannotFollowLayOutWhole)
{
    struct Case
    {
        const char* name;
        void (*change)(EditFixture&);
    };
    const Case cases[] = {
        {"two runs typed too far apart to order",
         [](EditFixture& f) {
             f.PlaceCaret(50);
             f.Texter().HandleChar("x");
             f.PlaceCaret(55 + CExTextChanges::kOrderLimit);
             f.Texter().HandleChar("y");
         }},
        {"a tab typed",
         [](EditFixture& f) {
             f.PlaceCaret(12);
             f.Texter().HandleChar("\t");
         }},
        {"text appended by the host", [](EditFixture& f) { f.Append("\nmore text here"); }},
        {"nothing changed", [](EditFixture&) {}},
    };
    std::string text = "first\nalpha beta gamma delta\nthe quick brown fox\n";
    for (int32_t line = 0; line < CExTextChanges::kOrderLimit / 20; ++line)
        text += "lorem ipsum dolor si\n";
    text += "last";
    for (const Case& c : cases) {
        EditFixture fixture;
        WrapWords(fixture);
        fixture.Append(text.c_str());
        fixture.Layout(kWrapWidth);
        c.change(fixture);
        EXPECT_FALSE(LayOutAndCompare(fixture, c.name)) << c.name;
    }
}

} // namespace partial_layout_test
