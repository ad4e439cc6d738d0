/*
 * Checks a row of words that share a fixed width and a fixed capacity: its smallest size, its
 * edits, its overflow test and its drawing. The base class keeps the words and their count, while
 * a derived kind supplies each word's rectangle and completes the text format. TestWords gives
 * rectangles that can be worked out by hand. Drawing asks for a word's rectangle, ends the word in
 * place for the length of the call, and then restores the bytes, so the row reads the same before
 * and after.
 */
#include "gui/widgets/words/CGPDiscreteWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

namespace {

// A test kind: word i sits at x = 10 i, 8 wide and 12 high; a word whose rectangle is
// listed as empty gets an empty one. The text format is centred.
class TestWords final : public CGPDiscreteWords
{
public:
    using CGPDiscreteWords::CGPDiscreteWords;

    // Word indices start at 0, so -1 leaves every rectangle as computed.
    int32_t emptyIndex = -1;

    // Word 2, for example, spans 20 to 28 across and 0 to 12 down. The overflow and drawing tests
    // rely on these numbers.
    void GetWordRect(int32_t index, CGPRect* rect, WidgetDrawContext*, uint8_t) override
    {
        *rect = index == emptyIndex ? CGPRect(0, 0, 0, 0) : CGPRect(10 * index, 0, 10 * index + 8, 12);
    }

protected:
    void PrepareTextFormat(CGPTextFormat* format) override { format->horizontalAlign = 2; }
};

// Records each DrawText with the text as it stood during the call and whether the format
// carried the row's font.
class TextSurface final : public SpySurface
{
public:
    std::vector<std::string> texts;
    // Compared by address, so the format has to carry the row's own font object, not an equal
    // copy.
    const CGPFont* expectedFont = nullptr;

    // The text is copied at once because it is ended only for the length of this call. A wrong
    // font or alignment adds " bad format" to the entry, so one comparison covers text, rectangle
    // and format.
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override
    {
        texts.push_back(std::string(text) + " " + std::to_string(rect->left) + "," +
                        std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
                        std::to_string(rect->bottom) +
                        (format->font == expectedFont && format->horizontalAlign == 2 ? "" : " bad format"));
    }
};

std::vector<std::string> Words(const CGPDiscreteWords& words)
{
    std::vector<std::string> out;
    for (int32_t index = 0; index < words.GetCount(); ++index)
        out.push_back(words.GetWord(index));
    return out;
}

using WordList = std::vector<std::string>;

TEST(CGPDiscreteWordsTest, StartsEmptyWithGapTwoAndAtLeastOneWordOfOneByte)
{
    TestWords words(0, 0);
    EXPECT_EQ(words.GetWidth(), 1);
    EXPECT_EQ(words.GetCapacity(), 1);
    EXPECT_EQ(words.GetCount(), 0);
    EXPECT_EQ(words.GetGap(), 2);
}

TEST(CGPDiscreteWordsTest, EditsKeepTheRowWithinItsCapacity)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the edits below must be lambdas without captures.
        void (*edit)(CGPDiscreteWords&);
        // Holds every word up to the count, so its length also checks the count: an ignored edit
        // leaves just "x", and a set past the count shows the skipped words as empty.
        WordList expected;
    };
    // Every case starts from width 2, capacity 3, holding "x" at 0.
    const Case kCases[] = {
        {"set word cut to the width", [](CGPDiscreteWords& w) { w.SetWord(1, "abc", 3); }, {"x", "ab"}},
        {"set past the count", [](CGPDiscreteWords& w) { w.SetWord(2, "q", 1); }, {"x", "", "q"}},
        {"set at the capacity", [](CGPDiscreteWords& w) { w.SetWord(3, "q", 1); }, {"x"}},
        {"set at 255", [](CGPDiscreteWords& w) { w.SetWord(255, "q", 1); }, {"x"}},
        {"set at -1", [](CGPDiscreteWords& w) { w.SetWord(-1, "q", 1); }, {"x"}},
        {"set shorter over longer",
         [](CGPDiscreteWords& w) {
             w.SetWord(0, "ab", 2);
             // The rest of the longer word has to be cleared; otherwise this would read "cb".
             w.SetWord(0, "c", 1);
         },
         {"c"}},
        {"set null bytes", [](CGPDiscreteWords& w) { w.SetWord(0, nullptr, 5); }, {""}},
        {"insert in front", [](CGPDiscreteWords& w) { w.InsertWord(0, "ab", 2); }, {"ab", "x"}},
        {"insert at the end", [](CGPDiscreteWords& w) { w.InsertWord(1, "ab", 2); }, {"x", "ab"}},
        {"insert past the count", [](CGPDiscreteWords& w) { w.InsertWord(2, "ab", 2); }, {"x"}},
        {"insert at -1", [](CGPDiscreteWords& w) { w.InsertWord(-1, "ab", 2); }, {"x"}},
        {"insert into a full row",
         [](CGPDiscreteWords& w) {
             // Setting word 2 raises the count from 1 to 3, the capacity, with word 1 left empty.
             // The insert that follows is refused instead of pushing "zz" out.
             w.SetWord(2, "zz", 2);
             w.InsertWord(0, "ab", 2);
         },
         {"x", "", "zz"}},
        {"remove word 0",
         [](CGPDiscreteWords& w) {
             w.SetWord(1, "b", 1);
             w.SetWord(2, "cc", 2);
             // The later words move down by one and the count drops from 3 to 2.
             w.RemoveWord(0);
         },
         {"b", "cc"}},
        {"remove at the count", [](CGPDiscreteWords& w) { w.RemoveWord(1); }, {"x"}},
        {"remove at 3", [](CGPDiscreteWords& w) { w.RemoveWord(3); }, {"x"}},
        {"remove at 255", [](CGPDiscreteWords& w) { w.RemoveWord(255); }, {"x"}},
        {"remove at -1", [](CGPDiscreteWords& w) { w.RemoveWord(-1); }, {"x"}},
        {"remove then set past: the vacated word is clear",
         [](CGPDiscreteWords& w) {
             w.SetWord(1, "b", 1);
             w.RemoveWord(1);
             // Raises the count from 1 to 3 and so brings word 1 back into view. It must be empty,
             // not the "b" removed a moment ago.
             w.SetWord(2, "c", 1);
         },
         {"x", "", "c"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new row for each case, so no edit carries over into the next.
        TestWords words(2, 3);
        words.SetWord(0, "x", 1);
        c.edit(words);
        EXPECT_EQ(Words(words), c.expected);
    }
}

TEST(CGPDiscreteWordsTest, RemoveFromAnEmptyRowKeepsTheCountAtZero)
{
    TestWords words(2, 3);
    // Index 0 equals the count here, so nothing is removed. A count that went below zero would
    // spoil the check made after the next SetWord.
    words.RemoveWord(0);
    EXPECT_EQ(words.GetCount(), 0);
    // The count becomes the index plus one, so 2, with word 0 left empty; "abc" is cut to the
    // width of 2.
    words.SetWord(1, "abc", 3);
    EXPECT_EQ(words.GetCount(), 2);
    EXPECT_EQ(words.GetWord(1), "ab");
}

TEST(CGPDiscreteWordsTest, OverflowsOnlyWithTwoWordsOutsideTheRectangle)
{
    struct Case
    {
        const char* name;
        int words;
        CGPRect rect;
        bool expected;
    };
    // The third word ends at 2 * 10 + 8 = 28, so a right edge of 28 still holds it and 27 does
    // not. A single word never counts as overflowing, even though its 8 by 12 rectangle is larger
    // than 1 by 1.
    const Case kCases[] = {
        {"one word, tiny rectangle", 1, CGPRect(0, 0, 1, 1), false},
        {"three words inside", 3, CGPRect(0, 0, 28, 12), false},
        {"three words, last one outside", 3, CGPRect(0, 0, 27, 12), true},
        {"no words", 0, CGPRect(0, 0, 1, 1), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWords words(2, 3);
        for (int index = 0; index < c.words; ++index)
            words.SetWord(index, "a", 1);
        EXPECT_EQ(words.IsOverflowing(&c.rect), c.expected);
    }
}

TEST(CGPDiscreteWordsTest, DrawsEachWordTerminatedBelowTheGapAndRestoresTheBytes)
{
    TestWords words(2, 3);
    // The words fill their whole width, so an end mark written for drawing and not undone would
    // show up in the final comparison.
    words.SetWord(0, "ab", 2);
    words.SetWord(1, "cd", 2);
    words.SetWord(2, "ef", 2);
    // A word with an empty rectangle is skipped, so "cd" must not reach the surface.
    words.emptyIndex = 1;
    TextSurface surface;
    surface.expectedFont = &words.GetFont();
    WidgetDrawContext context;
    words.Draw(&surface, &context);
    // The gap of 2 moves only the top edge, from 0 to 2; left, right and bottom stay as
    // GetWordRect gave them.
    const std::vector<std::string> expected = {"ab 0,2,8,12", "ef 20,2,28,12"};
    EXPECT_EQ(surface.texts, expected);
    EXPECT_EQ(Words(words), (WordList{"ab", "cd", "ef"})) << "the ends put back";
}

} // namespace
