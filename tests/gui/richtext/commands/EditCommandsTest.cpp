/*
 * Drives a rich-text texter with typed characters, keys and font calls, then compares its text,
 * marks, caret and selection after the commands are undone and redone. Edits go in through
 * HandleChar, Key, SetFontOfSelection or a direct PushCommand, and Ctrl+Z and Ctrl+Y step back and
 * forth through the history held by the edit state. Positions count characters from the start of
 * the text, so position 2 in "abcdef" lies after the b. Many tests lay the text out between steps,
 * because a command has to keep working after the rows have been arranged again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/patterns/CPATCommandHistory.h"
#include "common/text/CLQString.h"
#include "gui/richtext/commands/CExEditCommandPara.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"

namespace edit_commands_test {

using namespace edit_keys;

// The kinds of the elements between the first row header and the end: a character as
// itself, a font mark as "<kind>" or "</kind>".
std::string Marked(EditFixture& fixture)
{
    std::string text;
    CExTexter& texter = fixture.Texter();
    // The walk starts behind the first row header, so that header adds nothing to the result. Bold
    // around the c and d of "abcdef" comes out as "ab<6>cd</6>ef".
    for (CSGPEntity* e = texter.GetFirstRowHeader()->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
        // A closing mark is tested first and prints the kind it closes rather than its own, so
        // that both marks of a pair show the same number.
        if (auto* end = dynamic_cast<CExFontEnd*>(e); end != nullptr)
            text += "</" + std::to_string(end->GetClosedKind()) + ">";
        else if (e->GetKind() >= kExKindFontFace && e->GetKind() <= kExKindFontParsing)
            text += "<" + std::to_string(e->GetKind()) + ">";
        else
            text += TextOfRun(fixture.Texter(), e->GetPrevious(), e);
    }
    return text;
}

TEST(EditCommandsTest, TypingOverASelectionUndoesAndRedoesTheSameElements)
{
    EditFixture fixture;
    fixture.Append("abcdef");
    fixture.Layout();
    fixture.PlaceCaret(4);
    // The selection covers "cd" with the caret at its end. Replacing two characters by two leaves
    // the caret at 2 + 2 = 4.
    fixture.Select(2, 4);
    ASSERT_TRUE(fixture.Texter().HandleChar("xy"));
    EXPECT_EQ(fixture.Text(), "abxyef");
    EXPECT_EQ(fixture.CaretIndex(), 4);
    // Position 3 follows the typed x. The pointer is kept to show that a redo brings back this
    // very element instead of building an equal one.
    CExTextElement* typed = fixture.StopAfter(3);
    fixture.Layout();
    EditFixture::KeyOutcome outcome = fixture.Key(kZ, kCtrl);
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(fixture.Text(), "abcdef");
    // Undo has to restore the selection the typing replaced as well as the text.
    EXPECT_EQ(fixture.Selected(), "cd");
    EXPECT_EQ(fixture.CaretIndex(), 4);
    fixture.Layout();
    EXPECT_TRUE(fixture.Key(kY, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "abxyef");
    EXPECT_EQ(fixture.StopAfter(3), typed) << "redo moves the same elements back in";
    fixture.Layout();
    EXPECT_TRUE(fixture.Key('z', kCtrl).handled) << "the typed character undoes like the key";
    EXPECT_EQ(fixture.Text(), "abcdef");
    EXPECT_FALSE(fixture.Key('z', 0).handled);
}

TEST(EditCommandsTest, HistoryKeepsTheLastEightCommands)
{
    EditFixture fixture;
    // Each HandleChar call makes its own command. The ninth pushes out the first, so eight undos
    // stop at "1" and that character can no longer be taken back.
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        ASSERT_TRUE(fixture.Texter().HandleChar(text));
    EXPECT_EQ(fixture.Text(), "123456789");
    for (int undo = 0; undo < 8; ++undo)
        EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled) << undo;
    EXPECT_EQ(fixture.Text(), "1");
    const EditFixture::KeyOutcome ninth = fixture.Key(kZ, kCtrl);
    EXPECT_FALSE(ninth.handled);
    EXPECT_EQ(ninth.result, -7);
}

TEST(EditCommandsTest, UndoAndRedoOnAFreshTexterDoNothing)
{
    EditFixture fixture;
    EXPECT_FALSE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_FALSE(fixture.Key(kY, kCtrl).handled);
    // Asking for an undo or redo with nothing recorded must not bring a history into being.
    EXPECT_FALSE(fixture.State().HasHistory());
}

TEST(EditCommandsTest, FontCommandsWrapTheCaretOrTheSelection)
{
    EditFixture fixture(true);
    fixture.Append("abcdef");
    fixture.Layout();
    fixture.PlaceCaret(2);
    // With nothing selected, the command puts an empty pair of marks at the caret and leaves the
    // caret between them, which is why the x lands inside the bold.
    ASSERT_TRUE(fixture.Texter().SetFontOfSelection(kExKindFontBold, 1, 0));
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    EXPECT_EQ(Marked(fixture), "ab<6>x</6>cdef");
    // The first undo takes back the x, the second the pair of marks.
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(Marked(fixture), "abcdef");
    EXPECT_EQ(fixture.CaretIndex(), 2);

    // With a selection, the marks go around it as one command: a single undo removes both and
    // selects "cd" again.
    fixture.Select(2, 4);
    ASSERT_TRUE(fixture.Texter().SetFontOfSelection(kExKindFontBold, 1, 0));
    EXPECT_EQ(Marked(fixture), "ab<6>cd</6>ef");
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(Marked(fixture), "abcdef");
    EXPECT_EQ(fixture.Selected(), "cd");

    // A refused kind must leave no mark behind, which the check after the loop confirms for all
    // five.
    for (int32_t kind : {10, 11, 0, 22, -1})
        EXPECT_FALSE(fixture.Texter().SetFontOfSelection(kind, 1, 0)) << kind;
    EXPECT_EQ(Marked(fixture), "abcdef");
}

TEST(EditCommandsTest, DeleteTakesTheMarksBeforeTheNextCharacter)
{
    EditFixture fixture(true);
    fixture.Append("ab");
    fixture.Layout();
    CExTexter& texter = fixture.Texter();
    CExTextElement* bold = GetElementRegistry()->CreateElement(kExKindFontBold, 1, 0, 0, 0);
    ASSERT_NE(bold, nullptr);
    // Builds "ab<6></7>x" by hand: an opening bold and a closing italic, neither with a partner,
    // stand between the b and the x.
    texter.InsertAfter(fixture.StopAfter(2), bold);
    texter.InsertAfter(bold, new CExFontEnd(kExKindFontItalic));
    texter.AppendText("x", 0);
    // The caret stands after the b and before both marks, so Delete has to pass over them to reach
    // the x. It removes all three as one command, and one undo brings them back.
    fixture.PlaceCaret(2);
    EXPECT_EQ(Marked(fixture), "ab<6></7>x");
    EXPECT_TRUE(fixture.Key(kDelete).handled);
    EXPECT_EQ(Marked(fixture), "ab");
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(Marked(fixture), "ab<6></7>x");
}

TEST(EditCommandsTest, BackspaceJoinsOnlyAReturnWithItsLineFeed)
{
    EditFixture fixture;
    ASSERT_TRUE(fixture.Texter().HandleChar("a"));
    // Enter inserts a return and a line feed. Backspace removes the two together, and undo
    // restores both.
    ASSERT_TRUE(fixture.Key(kEnter).handled);
    EXPECT_EQ(fixture.Text(), "a\r\n");
    EXPECT_TRUE(fixture.Key(kBack).handled);
    EXPECT_EQ(fixture.Text(), "a");
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "a\r\n");

    EditFixture feeds;
    feeds.Append("a\n\nb");
    // Position 3 is after the second line feed. Two feeds are separate breaks, so Backspace takes
    // one and leaves "a\nb".
    feeds.PlaceCaret(3);
    EXPECT_TRUE(feeds.Key(kBack).handled);
    EXPECT_EQ(feeds.Text(), "a\nb");
}

TEST(EditCommandsTest, UndoAfterARelayoutFindsNoFreedElements)
{
    EditFixture wrapped;
    wrapped.Append("aaaa bbbb");
    wrapped.Layout(40);
    wrapped.PlaceCaret(6);
    EXPECT_TRUE(wrapped.Key(kBack).handled);
    EXPECT_EQ(wrapped.Text(), "aaaa bbb");
    // A layout comes between the command and its undo, and again before the redo, so the command
    // must not depend on elements that a layout replaces.
    wrapped.Layout(40);
    EXPECT_TRUE(wrapped.Key(kZ, kCtrl).handled);
    EXPECT_EQ(wrapped.Text(), "aaaa bbbb");
    wrapped.Layout(40);
    EXPECT_TRUE(wrapped.Key(kY, kCtrl).handled);
    // Going from 40 to 200 changes the row arrangement between the redo and the following undo.
    wrapped.Layout(200);
    EXPECT_TRUE(wrapped.Key(kZ, kCtrl).handled);
    EXPECT_EQ(wrapped.Text(), "aaaa bbbb");

    EditFixture single(false, true);
    single.Texter().AppendText("abcdefghijklmnopqrst", 0);
    dynamic_cast<CExTextRowHeader*>(single.Texter().GetFirstRowHeader())->SetScanMode(5);
    single.Layout(70);
    CExTextElement* ellipsis = nullptr;
    for (CSGPEntity* e : single.Elements())
        if (e->GetKind() == kExKindEllipsis)
            ellipsis = dynamic_cast<CExTextElement*>(e);
    ASSERT_NE(ellipsis, nullptr);
    // The glyph is remembered now because the ellipsis pointer must not be used after the wider
    // layout.
    CSGPEntity* glyphBefore = ellipsis->GetPrevious();
    // The caret and the end of the selection are put on the ellipsis, an element that comes from
    // the layout and not from the text. When the wider layout no longer needs it, both have to
    // move back to the glyph before it.
    single.State().GetCaret().Set(0, ellipsis);
    single.State().GetSelection().Set(single.StopAfter(1), ellipsis);
    single.Layout(700);
    EXPECT_EQ(single.State().GetCaret().GetElement(), glyphBefore);
    EXPECT_EQ(single.State().GetSelection().GetLast(), glyphBefore);
    // Backspace works from the moved caret and selection, so it would fail here if either still
    // referred to the ellipsis.
    EXPECT_TRUE(single.Key(kBack).handled);
}

TEST(EditCommandsTest, UndoingTypedTextLeavesNoSelectionOnIt)
{
    EditFixture fixture;
    fixture.Append("ab");
    fixture.PlaceCaret(2);
    ASSERT_TRUE(fixture.Texter().HandleChar("xyz"));
    fixture.Layout();
    // Shift+Home selects from the caret at 5 back to the start, so the selection ends on typed
    // characters that the undo is about to take out.
    ASSERT_TRUE(fixture.Key(kHome, kShift).handled);
    EXPECT_EQ(fixture.Selected(), "abxyz");
    ASSERT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "ab");
    // The elements at the end of the selection have left the text, so the selection is emptied and
    // the caret returns to 2, where the typing began.
    EXPECT_TRUE(fixture.State().GetSelection().IsEmpty());
    EXPECT_EQ(fixture.CaretIndex(), 2);
    ASSERT_TRUE(fixture.Key(kY, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "abxyz");
}

// Undoing every command, moving the caret or the selection, then redoing them all gives
// back the text and marks as they were: a redo does what its command first did, wherever
// the caret stands and whatever is selected by then.
TEST(EditCommandsTest, RedoRepeatsWhatEachCommandFirstDid)
{
    struct Case
    {
        const char* name;
        std::function<void(EditFixture&)> edit;
        // Moves the caret or the selection between the undos and the redos; null leaves them as
        // the undos did.
        std::function<void(EditFixture&)> beforeRedo;
    };
    const Case cases[] = {
        {"typed text, the caret moved",
         [](EditFixture& f) {
             f.PlaceCaret(2);
             f.Texter().HandleChar("x");
         },
         [](EditFixture& f) { f.PlaceCaret(5); }},
        {"Backspace over a selection after typed text",
         [](EditFixture& f) {
             f.PlaceCaret(1);
             f.Texter().HandleChar("x");
             // The text is "axbcdef" by now, so positions 3 to 5 cover "cd" and the result is
             // "axbef". The two commands must be redone in order for the second to find its place.
             f.Select(3, 5);
             f.Key(kBack);
         },
         nullptr},
        {"Delete over a selection after typed text",
         [](EditFixture& f) {
             f.PlaceCaret(1);
             f.Texter().HandleChar("x");
             f.Select(3, 5);
             f.Key(kDelete);
         },
         nullptr},
        {"typing over a selection after typed text",
         [](EditFixture& f) {
             f.PlaceCaret(1);
             f.Texter().HandleChar("x");
             f.Select(3, 5);
             f.Texter().HandleChar("yz");
         },
         nullptr},
        {"Backspace, something selected",
         [](EditFixture& f) {
             f.PlaceCaret(3);
             f.Key(kBack);
         },
         [](EditFixture& f) { f.Select(0, 2); }},
        {"Delete, something selected",
         [](EditFixture& f) {
             f.PlaceCaret(3);
             f.Key(kDelete);
         },
         [](EditFixture& f) { f.Select(4, 6); }},
        {"bold at the caret, the caret moved",
         [](EditFixture& f) {
             f.PlaceCaret(2);
             f.Texter().SetFontOfSelection(kExKindFontBold, 1, 0);
         },
         [](EditFixture& f) { f.PlaceCaret(4); }},
        {"bold over a selection, another one selected",
         [](EditFixture& f) {
             f.Select(1, 3);
             f.Texter().SetFontOfSelection(kExKindFontBold, 1, 0);
         },
         [](EditFixture& f) { f.Select(4, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture fixture(true);
        fixture.Append("abcdef");
        fixture.Layout();
        c.edit(fixture);
        const std::string done = Marked(fixture);
        // The edits ignore their return values, so this catches a case whose edit changed nothing
        // and would otherwise pass.
        ASSERT_NE(done, "abcdef");
        int undone = 0;
        // Undoes until the key is no longer handled and counts the steps, so that the same number
        // of redos follows whatever the case did.
        for (; fixture.Key(kZ, kCtrl).handled; ++undone)
            fixture.Layout();
        EXPECT_EQ(Marked(fixture), "abcdef");
        if (c.beforeRedo)
            c.beforeRedo(fixture);
        for (int redo = 0; redo < undone; ++redo) {
            EXPECT_TRUE(fixture.Key(kY, kCtrl).handled);
            fixture.Layout();
        }
        EXPECT_EQ(Marked(fixture), done);
    }
}

TEST(EditCommandsTest, ParagraphCommandsChangeAndRestoreTheirHeader)
{
    EditFixture fixture(true);
    fixture.Append("ab");
    auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(fixture.Texter().GetFirstRowHeader());
    ASSERT_NE(header, nullptr);
    header->SetAlign(1, 2);
    header->SetIndent(1, 5);
    CExEditState& state = fixture.State();
    // Pushing a command also carries it out: the header reads 3 and 9 below without any further
    // call.
    state.PushCommand(new CExEditCommandParaAlign(&fixture.Texter(), header, 1, 3));
    state.PushCommand(new CExEditCommandParaIndents(&fixture.Texter(), header, 1, 9));
    // A null command is ignored and takes no place in the history, since two undos reach both real
    // commands and the third finds nothing.
    state.PushCommand(nullptr);
    EXPECT_EQ(header->GetAlign(1), 3);
    EXPECT_EQ(header->GetIndent(1), 9);
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(header->GetIndent(1), 5);
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(header->GetAlign(1), 2);
    EXPECT_FALSE(fixture.Key(kZ, kCtrl).handled);
    // Redo starts with the command undone last, here the alignment, which was also the first one
    // pushed.
    EXPECT_TRUE(fixture.Key(kY, kCtrl).handled);
    EXPECT_EQ(header->GetAlign(1), 3);
    EXPECT_EQ(fixture.Text(), "ab");
}

// A host that reads its text when it hears of a change, as an edit's owner does.
class TextReadingTexter final : public CExTexter
{
public:
    TextReadingTexter() : CExTexter(true, false, '\0') {}
    void OnContentChanged() override
    {
        CLQString text;
        heard.emplace_back(GetTextOf(text));
    }
    // Holds one entry for each notification, with the text as it read at that moment, so both the
    // number and the timing of reports can be checked.
    std::vector<std::string> heard;
};

TEST(EditCommandsTest, AChangeIsReportedOnceTheTextHoldsIt)
{
    struct Case
    {
        const char* name;
        int caret;
        int selectFirst; // -1: nothing selected
        int selectLast;
        const char* typed; // null: Backspace
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a character at the end", 3, -1, -1, "x", {"abcx"}},
        {"a character in the middle", 1, -1, -1, "x", {"axbc"}},
        {"two characters over a selection", 3, 1, 3, "xy", {"axy"}},
        {"a line break", 3, -1, -1, "\r\n", {"abc\r\n"}},
        {"Backspace", 2, -1, -1, nullptr, {"ac"}},
        {"Backspace over a selection", 2, 0, 2, nullptr, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = std::make_unique<TextReadingTexter>();
        // The fixture takes over the texter, so a plain pointer is kept to reach the recorded
        // texts while the fixture lives.
        TextReadingTexter* texter = made.get();
        EditFixture fixture(std::move(made));
        fixture.Append("abc");
        fixture.Layout();
        fixture.PlaceCaret(c.caret);
        if (c.selectFirst >= 0)
            fixture.Select(c.selectFirst, c.selectLast);
        // Drops whatever was reported during the setup, leaving only the edit under test.
        texter->heard.clear();
        if (c.typed != nullptr)
            ASSERT_TRUE(texter->HandleChar(c.typed));
        else
            ASSERT_TRUE(fixture.Key(kBack).handled);
        // Comparing the whole list demands exactly one report. Typing "xy" over the "bc" of "abc"
        // must give "axy" alone, without an earlier "a" from the removal.
        EXPECT_EQ(texter->heard, c.heard);
    }
}

TEST(EditCommandsTest, HostileTextsAndAFullHistoryAreFreed)
{
    EditFixture fixture;
    EXPECT_FALSE(fixture.Texter().HandleChar(""));
    EXPECT_FALSE(fixture.State().InsertText(&fixture.Texter(), "", nullptr));
    // These bytes do not form valid UTF-8, yet they are accepted as typed text and can be undone.
    EXPECT_TRUE(fixture.Texter().HandleChar("\xff\xfe\xc3"));
    // About a million characters go in as one command, so the two undos below take back this text
    // and the odd bytes before it.
    std::string big(1 << 20, 'q');
    EXPECT_TRUE(fixture.Texter().HandleChar(big.c_str()));
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_TRUE(fixture.Key(kZ, kCtrl).handled);
    EXPECT_EQ(fixture.Text(), "");

    // One texter dies with its commands done, the other with them undone.
    for (bool undone : {false, true}) {
        EditFixture full;
        full.Append("abc def ghi");
        full.PlaceCaret(11);
        // Four Backspaces, the typing, the italic, the Delete and the bold make eight commands,
        // exactly what the history holds.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(full.Key(kBack).handled);
        full.Select(0, 3);
        ASSERT_TRUE(full.Texter().HandleChar("typed"));
        ASSERT_TRUE(full.Texter().SetFontOfSelection(kExKindFontItalic, 1, 0));
        full.PlaceCaret(2);
        ASSERT_TRUE(full.Key(kDelete).handled);
        full.Select(1, 3);
        ASSERT_TRUE(full.Texter().SetFontOfSelection(kExKindFontBold, 1, 0));
        // The fixture is destroyed at the end of each pass, when removed and inserted elements
        // must each be freed once, whether the commands stand done or undone. A mistake would show
        // as a crash or in a memory checker.
        if (undone)
            while (full.Key(kZ, kCtrl).handled) {
            }
    }
}

} // namespace edit_commands_test
