/*
 * Checks how a texter's change tracker narrows edits down to one span of the element list, and
 * when it reports the whole text instead. A small fixture fills a texter with letters, clears the
 * changes, then edits the list by index. It turns a span into a string such as "d..e", naming the
 * elements just outside the changes. The tracker keeps two spans, one emptied by Clear and one
 * that runs from BeginWatch to EndWatch, and both are read through the same formatting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/layout/CExTextChanges.h"

namespace text_changes_test {

using State = CExTextChanges::State;

// A texter of the letters, its changes cleared as after a layout.
struct Letters
{
    explicit Letters(const std::string& text) : texter(false, false, '\0')
    {
        texter.AppendText(text.c_str(), 0);
        texter.GetChanges().Clear();
    }
    // The nth letter's element (0 based).
    CSGPEntity* At(int index)
    {
        // The index counts the list as it stands, so an earlier edit shifts later letters: after
        // Insert(1), index 2 is the new x. Nothing checks the bounds.
        CSGPEntity* at = texter.GetFirstRowHeader()->GetNext();
        for (int k = 0; k < index; ++k)
            at = at->GetNext();
        return at;
    }
    // The letter an element stands for, '^' for the head, '$' for the terminator.
    char Name(CSGPEntity* entity)
    {
        if (texter.IsTerminator(entity))
            return '$';
        auto* word = dynamic_cast<CExTextWord*>(entity);
        return word != nullptr ? static_cast<char>(word->GetCodePoint()) : '^';
    }
    std::string Span(State state, CSGPEntity* before, CSGPEntity* after)
    {
        // The state is asked first, because only a real span has two ends to name.
        if (state == State::kWhole)
            return "whole";
        if (state == State::kNone)
            return "none";
        return std::string(1, Name(before)) + ".." + Name(after);
    }
    std::string Layout()
    {
        CExTextChanges& changes = texter.GetChanges();
        return Span(changes.GetState(), changes.GetBefore(), changes.GetAfter());
    }
    std::string Watched()
    {
        CExTextChanges& changes = texter.GetChanges();
        return Span(changes.GetWatchedState(), changes.GetWatchedBefore(), changes.GetWatchedAfter());
    }
    void Insert(int after) { texter.InsertAfter(At(after), new CExTextWord("x", 1)); }
    void Remove(int index)
    {
        CSGPEntity* element = At(index);
        // Detaching comes before the delete, so that the tracker can move a span's end off the
        // element while its neighbours are still linked.
        texter.Detach(element);
        delete element;
    }
    CExTexter texter;
};

// Every change since the last layout lies between the span's two elements, which never
// leave the list while they are its ends.
TEST(TextChangesTest, ASpanCoversEveryChangeSinceTheLayout)
{
    struct Case
    {
        const char* name;
        void (*changes)(Letters&);
        const char* span;
    };
    // In "the span's ends out", x after d gives d..e, taking out d gives c..e, and index 4 is then
    // e, so the result is c..f.
    const Case cases[] = {
        {"nothing", [](Letters&) {}, "none"},
        {"one letter in", [](Letters& l) { l.Insert(3); }, "d..e"},
        {"a second one before", [](Letters& l) { l.Insert(5), l.Insert(1); }, "b..g"},
        {"a second one after", [](Letters& l) { l.Insert(1), l.Insert(6); }, "b..g"},
        {"a second one inside", [](Letters& l) { l.Insert(1), l.Insert(2); }, "b..c"},
        {"a letter out", [](Letters& l) { l.Remove(4); }, "d..f"},
        {"the span's ends out", [](Letters& l) { l.Insert(3), l.Remove(3), l.Remove(4); }, "c..f"},
        {"the first letter out", [](Letters& l) { l.Remove(0); }, "^..b"},
        {"a run cut with an end inside",
         [](Letters& l) {
             // The list is now abcdexfghi with the span e..f; indexes 3 to 6 are d, e, x and f, so
             // both ends go with the cut.
             l.Insert(4);
             std::vector<CSGPEntity*> cut;
             for (int index = 3; index <= 6; ++index)
                 cut.push_back(l.At(index));
             l.texter.DetachRange(cut.front(), cut.back());
             for (CSGPEntity* element : cut)
                 delete element;
         },
         "c..g"},
        {"the last letter out, one in at the start",
         [](Letters& l) {
             // Taking out i leaves h..$, and the insertion after a adds a..b; together they span
             // a..$.
             l.Remove(8);
             l.Insert(0);
         },
         "a..$"},
        {"a reset", [](Letters& l) { l.texter.GetChanges().NoteWhole(); }, "whole"},
    };
    for (const Case& c : cases) {
        Letters letters("abcdefghi");
        c.changes(letters);
        EXPECT_EQ(letters.Layout(), c.span) << c.name;
    }
}

TEST(TextChangesTest, ChangesTooFarApartMakeTheWholeTextChanged)
{
    Letters letters(std::string(CExTextChanges::kOrderLimit + 10, 'a'));
    letters.Insert(2);
    // The two places lie kOrderLimit + 3 elements apart, against kOrderLimit - 12 in the second
    // round.
    letters.Insert(CExTextChanges::kOrderLimit + 5);
    EXPECT_EQ(letters.Layout(), "whole");
    letters.texter.GetChanges().Clear();
    letters.Insert(2);
    letters.Insert(CExTextChanges::kOrderLimit - 10);
    EXPECT_EQ(letters.Layout(), "a..a") << "just near enough";
}

// A watch follows the changes from its start, apart from those a layout saw; it has no
// span outside a watch.
TEST(TextChangesTest, AWatchFollowsTheChangesFromItsStart)
{
    Letters letters("abcdefghi");
    EXPECT_EQ(letters.Watched(), "whole");
    letters.Insert(1);
    letters.texter.GetChanges().BeginWatch();
    EXPECT_EQ(letters.Watched(), "none");
    // The x after b shifts the letters, so index 6 is f.
    letters.Remove(6);
    EXPECT_EQ(letters.Watched(), "e..g");
    EXPECT_EQ(letters.Layout(), "b..g");
    letters.texter.GetChanges().Clear();
    // The layout's span restarts at a..b, while the watch widens its e..g to a..g.
    letters.Insert(0);
    EXPECT_EQ(letters.Watched(), "a..g") << "a layout clears only its own span";
    letters.texter.GetChanges().EndWatch();
    letters.Insert(2);
    EXPECT_EQ(letters.Watched(), "whole");
}

} // namespace text_changes_test
