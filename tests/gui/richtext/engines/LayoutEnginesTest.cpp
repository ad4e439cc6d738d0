#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/editor/CExTextCaret.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/engines/CExTextSingleLine.h"
#include "gui/richtext/engines/EngineSteps.h"
#include "gui/richtext/engines/LayoutSupport.h"
#include "gui/richtext/pages/RowMarkers.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/scanners/ScanMarkers.h"

namespace layout_engines_test {

using Texts = std::vector<std::string>;

// The extra widths the justification gave the words of the text, in order.
std::vector<int32_t> ExtrasOf(CExTexter& texter)
{
    std::vector<int32_t> extras;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (auto* word = dynamic_cast<CExTextWordBase*>(e); word != nullptr && e->GetKind() == kExKindWord)
            extras.push_back(word->GetExtraWidth());
    return extras;
}

// A box of a fixed size, taller than the spy's characters.
class TallBox final : public CExTextDimension
{
public:
    explicit TallBox(int32_t height) { SetSize(7, height, 0); }
    int32_t GetKind() override { return kExKindImage; }
    void Measure(IGPSurface*, CEtCalcInfo* pass) override
    {
        const Report report = MakeReport();
        pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
        pass->m_elementMeasured = 1;
    }
};

// A box of a chosen size; one that fills its row's height stands beside the rows below it
// as an obstacle as far down as it is high.
class Box final : public CExTextDimension
{
public:
    Box(int32_t width, int32_t height, bool fills) : m_fills(fills) { SetSize(width, height, 0); }
    int32_t GetKind() override { return kExKindImage; }
    bool FillsRowHeight() override { return m_fills; }
    void Measure(IGPSurface*, CEtCalcInfo* pass) override
    {
        const Report report = MakeReport();
        pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
        pass->m_elementMeasured = 1;
    }

private:
    bool m_fills;
};

int32_t SumOf(const std::vector<int32_t>& values)
{
    int32_t sum = 0;
    for (int32_t value : values)
        sum += value;
    return sum;
}

TEST(LayoutEnginesTest, AlignOffsetsFollowTheirCodes)
{
    struct Case
    {
        int32_t available;
        int32_t needed;
        int32_t code;
        int32_t offset;
    };
    const Case cases[] = {
        {100, 40, 2, 30}, {100, 40, 3, 60}, {30, 40, 7, 0},  {30, 40, 2, -5},
        {30, 40, 3, -10}, {100, 40, 7, 30}, {100, 40, 1, 0}, {100, 40, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.available) + "," + std::to_string(c.needed) + "," +
                     std::to_string(c.code));
        EXPECT_EQ(AlignOffset(c.available, c.needed, c.code), c.offset);
    }
    EXPECT_EQ(VAlignOffset(100, 40, 9, 4), 9);
    EXPECT_EQ(VAlignOffset(100, 40, 9, 1), 60);
    EXPECT_EQ(VAlignOffset(100, 40, 9, 7), 30);
    EXPECT_EQ(VAlignOffset(100, 40, 9, 3), 0);
    EXPECT_EQ(AlignOffset(INT32_MAX, -10, 3), INT32_MAX);
}

TEST(LayoutEnginesTest, SingleLineEllipsisKeepsTheLineInItsWidth)
{
    LayoutFixture fixture(true, true);
    fixture.Header()->SetScanMode(5);
    fixture.Append("abcdefghijklmnopqrst");
    fixture.Layout(70);
    int32_t width = 0;
    int32_t height = 0;
    fixture.Texter().GetEngine()->GetExtent(&width, &height);
    EXPECT_LE(width, 70);
    EXPECT_GT(width, 0);
    EXPECT_EQ(height, 13);
    size_t ellipses = 0;
    for (CSGPEntity* e = fixture.Texter().GetTerminator()->GetNext(); !fixture.Texter().IsTerminator(e);
         e = e->GetNext())
        ellipses += e->GetKind() == kExKindEllipsis ? 1 : 0;
    EXPECT_EQ(ellipses, 1U);
    const Texts drawn = fixture.Draw(CGPRect(0, 0, 70, 13));
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn.back().find("..."), std::string::npos) << ::testing::PrintToString(drawn);
}

TEST(LayoutEnginesTest, RowLimitEndsTheLastRowWithAVisibleRowEllipsis)
{
    LayoutFixture fixture;
    fixture.Texter().SetMaxRows(2, true);
    fixture.Append("a\nb\nc\nd\ne");
    fixture.Layout(200);
    // Two rows, and the rest of the text in a hidden row of no height.
    EXPECT_EQ(fixture.RowTexts(), (Texts{"a", "|b^", "|c|d|e"}));
    const std::vector<CExTextRowNormal*> rows = fixture.RowList();
    EXPECT_EQ(rows[2]->GetDisplay(), 0U);
    EXPECT_EQ(rows[2]->GetRowHeight(), 0);
    const Texts drawn = fixture.Draw(CGPRect(0, 0, 200, 100));
    // The second row's baseline is 26; the dots stand max(3, 1.3 + 0.5) above it.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "7,23 ..."), drawn.end())
        << ::testing::PrintToString(drawn);
}

TEST(LayoutEnginesTest, LayingOutAgainGivesTheSameRowsAndElements)
{
    struct Case
    {
        const char* name;
        uint8_t scanMode;
        uint16_t maxRows;
        int nibble;
    };
    const Case cases[] = {{"wrapped", 7, 0, 1}, {"limited", 7, 2, 1}, {"back", 7, 0, 5}, {"front", 6, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(c.scanMode);
        fixture.Texter().SetMaxRows(c.maxRows, true);
        fixture.Texter().SetOptionNibble(c.nibble);
        fixture.Append("one two three four five six seven eight nine ten");
        fixture.Layout(60, 40);
        const Texts first = fixture.RowTexts();
        const size_t count = fixture.CountElements();
        fixture.Layout(60, 40);
        EXPECT_EQ(fixture.RowTexts(), first);
        EXPECT_EQ(fixture.CountElements(), count);
        fixture.Append(" eleven");
        fixture.Layout(60, 40);
        fixture.Layout(60, 40);
        const Texts appended = fixture.RowTexts();
        const size_t appendedCount = fixture.CountElements();
        fixture.Layout(60, 40);
        EXPECT_EQ(fixture.RowTexts(), appended);
        EXPECT_EQ(fixture.CountElements(), appendedCount);
    }
}

TEST(LayoutEnginesTest, JustificationSharesTheFreeSpace)
{
    struct Case
    {
        const char* name;
        const char* text;
        int32_t align;
        int32_t width;
        std::vector<int32_t> firstRow; // extras of the words, in text order (empty: not checked)
        bool lastRowWidened;
    };
    const Case cases[] = {
        {"gaps", "abcd", 6, 38, {0, 4, 3, 3}, true},
        {"one element", "a", 6, 38, {0}, false},
        {"words, last wrapped row", "aa bb cc dd", 5, 46, {}, false},
        {"words always", "aa bb cc dd", 8, 46, {}, true},
        {"gaps and words", "aa bb cc dd", 9, 46, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(7);
        fixture.Header()->SetAlign(1, c.align);
        fixture.Append(c.text);
        fixture.Layout(c.width);
        fixture.Draw(CGPRect(0, 0, c.width, 100));
        const std::vector<int32_t> extras = ExtrasOf(fixture.Texter());
        if (!c.firstRow.empty()) {
            EXPECT_EQ(extras, c.firstRow);
            continue;
        }
        const std::vector<CExTextRowNormal*> rows = fixture.RowList();
        ASSERT_EQ(rows.size(), 2U) << ::testing::PrintToString(fixture.RowTexts());
        // "aa bb " then "cc dd": the first row is widened in every mode.
        const std::vector<int32_t> first(extras.begin(), extras.begin() + 6);
        const std::vector<int32_t> last(extras.begin() + 6, extras.end());
        EXPECT_GT(SumOf(first), 0) << ::testing::PrintToString(extras);
        EXPECT_EQ(SumOf(last) > 0, c.lastRowWidened) << ::testing::PrintToString(extras);
    }
}

// "ab", a 4-pixel box and a 10 x 39 picture that fills its row's height, then letters: the
// picture stands at x 18 to 28 beside the second and third rows (tops 13 and 26) of a
// 73-pixel text. Each of those rows is "ij" (free space 4 before the picture), the jump,
// and six letters (3 pixels free at the end); each part of the row is justified or centred
// alone, and no letter lands on the picture.
TEST(LayoutEnginesTest, ARowSplitByAnObstacleSharesEachPartsOwnSpace)
{
    struct Case
    {
        const char* name;
        int32_t align;
        Texts secondRow;
    };
    const Case cases[] = {
        // Gaps: j takes the 4 before the picture; l, m and n one each of the 3 at the end.
        {"justified over gaps",
         6,
         {"0,26 i", "11,26 j", "28,26 k", "36,26 l", "44,26 m", "52,26 n", "59,26 o", "66,26 p"}},
        // Centred: 2 before "ij" and 2 after it; 1 after the picture and 2 at the end.
        {"centred",
         2,
         {"2,26 i", "9,26 j", "29,26 k", "36,26 l", "43,26 m", "50,26 n", "57,26 o", "64,26 p"}},
        {"left", 1, {"0,26 i", "7,26 j", "28,26 k", "35,26 l", "42,26 m", "49,26 n", "56,26 o", "63,26 p"}},
        {"right", 3, {"4,26 i", "11,26 j", "31,26 k", "38,26 l", "45,26 m", "52,26 n", "59,26 o", "66,26 p"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(6);
        fixture.Header()->SetAlign(1, c.align);
        fixture.Append("ab");
        fixture.Texter().AddTail(new Box(4, 13, false));
        fixture.Texter().AddTail(new Box(10, 39, true));
        fixture.Append("cdefghijklmnopqrstuvwxyz");
        fixture.Layout(73);
        ASSERT_EQ(fixture.RowTexts(), (Texts{"abcdefgh", "/ijklmnop", "/qrstuvwx", "/yz"}));
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "first drawing" : "drawn again");
            const Texts drawn = fixture.Draw(CGPRect(0, 0, 73, 100));
            Texts second;
            Texts third;
            for (const std::string& text : drawn) {
                const int32_t x = std::stoi(text);
                const int32_t y = std::stoi(text.substr(text.find(',') + 1));
                if (y == 26)
                    second.push_back(text);
                if (y == 39)
                    third.push_back(text.substr(0, text.find(',')) + ",26 " + text.back());
                if (y == 26 || y == 39) {
                    EXPECT_TRUE(x + 7 <= 18 || x >= 28) << text << " lies on the picture";
                }
            }
            EXPECT_EQ(second, c.secondRow);
            // The third row is laid out as the second, its letters 8 further on.
            Texts expectedThird;
            for (const std::string& text : c.secondRow)
                expectedThird.push_back(text.substr(0, text.size() - 1) + static_cast<char>(text.back() + 8));
            EXPECT_EQ(third, expectedThird);
        }
    }
}

// Two pages three letters wide, the first at (5, 40), the second at (60, 140).
class TwoPages final : public IGPTextPageProvider
{
public:
    int32_t GetPageWidth() override { return 21; }
    int32_t GetPageHeight() override { return 100; }
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) override
    {
        *x = placed == 0 ? 5 : 60;
        *y = placed == 0 ? 40 : 140;
        *out = 0;
        ++placed;
    }
    void Begin() override {}
    void End() override {}
    void NextPage() override {}
    void NextColumn() override {}
    void NewRow() override {}

    int32_t placed = 0;
};

// A one-line text flowing over two pages: "abc" on the first, "def" on the second. The
// positions the layout put in take the pen to each page, and a caret walking the row jumps
// from the end of the first part to the start of the second.
TEST(LayoutEnginesTest, PositionsTakeAOneLineTextFromPageToPage)
{
    LayoutFixture fixture(true, true);
    TwoPages pages;
    fixture.scale.pages = &pages;
    fixture.request.scale = &fixture.scale;
    fixture.Header()->SetScanMode(2);
    fixture.Append("abcdef");
    fixture.Layout(200);
    // Drawn into a rectangle at (10, 5): the page origins are within it, on the row's
    // baseline 13 below each.
    EXPECT_EQ(fixture.Draw(CGPRect(10, 5, 200, 300)),
              (Texts{"15,58 a", "22,58 b", "29,58 c", "70,158 d", "77,158 e", "84,158 f"}));

    // The flow's start learnt the width of the last part, "def".
    auto* start = dynamic_cast<CExTextPosition*>(fixture.Texter().GetFontPacket()->GetNext());
    ASSERT_NE(start, nullptr);
    CExTextPosition* change = start->GetNextPosition();
    ASSERT_NE(change, start);
    ASSERT_EQ(change->GetNextPosition(), start);
    struct Case
    {
        const char* name;
        int32_t actual;
        int32_t expected;
    };
    int32_t right = 100;
    change->AdvanceRight(right);
    int32_t left = 100;
    change->AdvanceLeft(left);
    const Case cases[] = {
        {"start's y", start->GetAbsoluteY(), 40},
        {"page change's y", change->GetAbsoluteY(), 140},
        {"first part's right edge", start->GetRightEdge(), 26},
        {"second part's right edge", change->GetRightEdge(), 81},
        {"jump from the end of abc to d", change->GetExtent(), 60 - 5 - 21},
        {"advanced right", right, 134},
        {"advanced left", left, 66},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    // 66 lies past the middle of e, which starts at 21 + 34 + 7 = 62 along the row.
    std::vector<CExTextWord*> words;
    for (CSGPEntity* e = start; !fixture.Texter().IsTerminator(e); e = e->GetNext())
        if (auto* word = dynamic_cast<CExTextWord*>(e); word != nullptr)
            words.push_back(word);
    ASSERT_EQ(words.size(), 6U);
    CExTextCaret caret(words[0]);
    caret.PlaceInRow(&fixture.Texter(), start, fixture.Texter().GetTerminator(), 66, nullptr);
    EXPECT_EQ(caret.GetElement(), words[4]);
    EXPECT_EQ(caret.GetX(), 69);
}

// A multi-line engine that counts the notices of elements placed, whether it asks for them
// or not.
class NoticeCountingEngine final : public CExTextMultiLine
{
public:
    NoticeCountingEngine(CExTexter* texter, bool watching) : CExTextMultiLine(texter), m_watching(watching) {}
    bool WatchesPlacedElements() override { return m_watching; }
    void OnElementPlaced(CExTexter*, CExTextElement*, CExTextElement*, CEtCalcInfo*) override { ++notices; }

    int notices = 0;

private:
    bool m_watching;
};

TEST(LayoutEnginesTest, OnlyAnEngineThatWatchesIsToldOfEachElementPlaced)
{
    for (const bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching" : "not watching");
        int notices[2] = {};
        size_t elements[2] = {};
        for (const int paragraphs : {2, 4}) {
            LayoutFixture fixture;
            fixture.Header()->SetScanMode(7);
            for (int i = 0; i < paragraphs; ++i)
                fixture.Append("one two three four\n");
            NoticeCountingEngine engine(&fixture.Texter(), watching);
            CGPFont4Edit font;
            CEtCalcInfo pass(&font, true, nullptr, 60, &fixture.Texter(), false, false);
            pass.m_availableHeight = CEtCalcInfo::kUnlimitedHeight;
            engine.Layout(&fixture.Texter(), &fixture.surface, &pass);
            notices[paragraphs / 4] = engine.notices;
            elements[paragraphs / 4] = fixture.CountElements();
        }
        // Two paragraphs more: 38 characters and line feeds, and 4 automatic line feeds.
        EXPECT_EQ(elements[1] - elements[0], 42U);
        EXPECT_EQ(notices[1] - notices[0], watching ? 42 : 0);
    }
}

// What each character of the texter keeps from the layout's measure: advance and spacing.
std::vector<std::string> KeptAdvancesOf(CExTexter& texter)
{
    std::vector<std::string> kept;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (auto* glyph = dynamic_cast<CExTextWordBase*>(e); glyph != nullptr)
            kept.push_back(std::to_string(glyph->GetAdvance()) + "/" + std::to_string(glyph->GetSpacing()));
    return kept;
}

// Each row's text with its width, height, descent, gaps and words.
Texts RowsWithMetricsOf(LayoutFixture& fixture)
{
    Texts rows;
    for (CExTextRowNormal* row : fixture.RowList())
        rows.push_back(fixture.RowText(row) + " | " + std::to_string(row->GetWidth()) + " " +
                       std::to_string(row->GetHeight()) + " " + std::to_string(row->GetDescent()) + " " +
                       std::to_string(row->GetGapCount()) + " " + std::to_string(row->GetWordCount()));
    return rows;
}

TEST(LayoutEnginesTest, ALayoutThatMeasuresAgainBreaksAsOneThatMeasuresEachCharacterInItsStep)
{
    // Paragraphs of words of 1 to 9 letters between 1 or 2 blanks, letter spacing from the
    // second paragraph on and a pause of distribution in the third. The host's layout
    // measures everything again, in runs; the first layout of a pass that keeps metrics
    // measures each character in its own step, since none has a width yet.
    std::string paragraphs[4];
    uint32_t seed = 5;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16) % range;
    };
    for (std::string& paragraph : paragraphs) {
        while (paragraph.size() < 150) {
            for (uint32_t i = 1 + next(9); i > 0; --i)
                paragraph += static_cast<char>('a' + next(26));
            paragraph.append(1 + next(2), ' ');
        }
        paragraph += '\n';
    }
    for (const int8_t interval : {int8_t{0}, int8_t{2}}) {
        for (const int32_t width : {40, 61, 90}) {
            SCOPED_TRACE(testing::Message() << "interval " << int{interval} << ", " << width << " px");
            LayoutFixture again;
            LayoutFixture stepwise;
            for (LayoutFixture* f : {&again, &stepwise}) {
                f->Header()->SetScanMode(7);
                f->Append(paragraphs[0].c_str());
                f->Texter().AddTail(new CExFontInterval(interval));
                f->Append(paragraphs[1].c_str());
                f->Texter().AddPauseDistribute(true, 0);
                f->Append(paragraphs[2].c_str());
                f->Texter().AddPauseDistribute(false, 0);
                f->Append(paragraphs[3].c_str());
            }
            again.Layout(width);
            CGPFont4Edit font;
            CEtCalcInfo pass(&font, false, nullptr, width, &stepwise.Texter(), false, false);
            pass.m_availableHeight = CEtCalcInfo::kUnlimitedHeight;
            stepwise.Engine()->Layout(&stepwise.Texter(), &stepwise.surface, &pass);
            const Texts rows = RowsWithMetricsOf(stepwise);
            EXPECT_GT(rows.size(), 12U);
            EXPECT_EQ(RowsWithMetricsOf(again), rows);
            EXPECT_EQ(KeptAdvancesOf(again.Texter()), KeptAdvancesOf(stepwise.Texter()));
        }
    }
}

// A measured letter with a plain character's traits that counts the calls asking for them.
class TraitCountingLetter final : public CExTextWordBase
{
public:
    explicit TraitCountingLetter(int* calls) : m_calls(calls)
    {
        SetPlainTraits((1U << kExTraitWordChar) | (1U << kExTraitCaretStop) | (1U << kExTraitBreakable) |
                       (1U << kExTraitSpacingItem));
        SetSize(7, 13, 3);
    }
    bool HasTrait(int trait) override
    {
        ++*m_calls;
        return ((GetStoredPlainTraits() >> trait) & 1U) != 0;
    }

private:
    int* m_calls;
};

TEST(LayoutEnginesTest, RemovingGeneratedElementsReadsCharactersTraitsWithoutAskingThem)
{
    for (const int length : {8, 16}) {
        SCOPED_TRACE(length);
        LayoutFixture fixture;
        int calls = 0;
        CExTextElement* last = nullptr;
        for (int i = 0; i < length; ++i) {
            last = new TraitCountingLetter(&calls);
            fixture.Texter().AddTail(last);
        }
        CGPFont4Edit font;
        CEtCalcInfo pass(&font, false, nullptr, 100, &fixture.Texter(), false, false);
        RemoveGeneratedElements(&fixture.Texter(), &pass);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(pass.m_lastGlyph, nullptr);
        EXPECT_EQ(SkipGenerated(&fixture.Texter(), last, &pass), false);
        EXPECT_EQ(pass.m_lastGlyph, last);                                   // a caret stop
        EXPECT_EQ(fixture.CountElements(), static_cast<size_t>(length) + 2); // the head and the letters
    }
}

TEST(LayoutEnginesTest, CentringOnlyNarrowRowsAndExtrasOnce)
{
    LayoutFixture fixture;
    fixture.Header()->SetAlign(1, 7);
    fixture.Append("abcdefghij\nabcd");
    fixture.Layout(200);
    const Texts drawn = fixture.Draw(CGPRect(0, 0, 200, 100));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "0,13 a");                                      // the widest row stays at 0
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "21,26 a"), drawn.end()) // (70 - 28) / 2
        << ::testing::PrintToString(drawn);
    EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 200, 100)), drawn);

    LayoutFixture spread;
    spread.Header()->SetAlign(1, 6);
    spread.Append("abcd");
    spread.Layout(38);
    const Texts once = spread.Draw(CGPRect(0, 0, 38, 20));
    EXPECT_EQ(spread.Draw(CGPRect(0, 0, 38, 20)), once);
    EXPECT_EQ(ExtrasOf(spread.Texter()), (std::vector<int32_t>{0, 4, 3, 3}));
    EXPECT_EQ(once, (Texts{"0,13 a", "11,13 b", "21,13 c", "31,13 d"}));
}

TEST(LayoutEnginesTest, RowsWithoutHeightOrDisplayAreSkippedInTurn)
{
    LayoutFixture fixture;
    fixture.Append("a\nb\nc");
    fixture.Layout(200);
    std::vector<CExTextRowNormal*> rows = fixture.RowList();
    ASSERT_EQ(rows.size(), 3U);
    rows[0]->SetSize(rows[0]->GetWidth(), 0);
    Texts drawn = fixture.Draw(CGPRect(0, 5, 200, 100));
    EXPECT_EQ(drawn, (Texts{"0,18 b", "0,31 c"}));
    EXPECT_EQ(rows[0]->GetTop(), 0);
    EXPECT_EQ(rows[1]->GetTop(), 0); // the empty row took no room

    fixture.Layout(200);
    rows = fixture.RowList();
    rows[1]->SetDisplay(CExTextRow::kDisplayContent | CExTextRow::kDisplayStop);
    drawn = fixture.Draw(CGPRect(0, 0, 200, 100));
    EXPECT_EQ(drawn, (Texts{"0,13 a", "0,26 b"}));
}

TEST(LayoutEnginesTest, BaselineRowsMeasureOnlyWhatTheirSkipsLeave)
{
    // Vertical alignment 4 measures how far a row's elements reach; a 40 px box after the
    // clip point is hidden by the row's skip and must not make the row taller. The first
    // row's skip stands before it at the head of the list, a later row's after its line feed.
    struct Case
    {
        const char* name;
        const char* text;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"the box fits", "abcdefg", 200, 40},
        {"the box is clipped from the first row", "abcdefg", 35, 13},
        {"the box is clipped from a later row", "x\nabcdefg", 35, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetAlign(0, 4);
        fixture.Header()->SetScanMode(1);
        fixture.Append(c.text);
        fixture.Texter().AddTail(new TallBox(40));
        fixture.Layout(c.width);
        const std::vector<CExTextRowNormal*> rows = fixture.RowList();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back()->GetHeight(), c.height);
    }
}

TEST(LayoutEnginesTest, ClipAndBackScannersWithoutPages)
{
    struct Case
    {
        const char* name;
        int nibble;
        uint32_t height;
        Texts rows;
        std::vector<uint32_t> display;
    };
    const Case cases[] = {
        {"clip stops at the first overflowing row", 1, 30, {"a", "|b", "|c", "|d|e"}, {1, 1, 2, 0}},
        {"clip with fill draws it", 2, 30, {"a", "|b", "|c", "|d|e"}, {1, 1, 3, 0}},
        {"back: the marker replaces the last row after which it fits",
         5,
         40,
         {"a", "|b", "|c", "|d", "|e"},
         {1, 1, 6, 0, 0}},
        {"back: rows that fit are unchanged", 5, 100, {"a", "|b", "|c", "|d", "|e"}, {1, 1, 1, 1, 1}},
        {"front: rows that fit are unchanged", 3, 100, {"a", "|b", "|c", "|d", "|e"}, {1, 1, 1, 1, 1}},
        // The row that crossed half the height was marked while the rest might not fit.
        {"middle: rows that fit are unchanged", 4, 100, {"a", "|b", "|c", "|d", "|e"}, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Texter().SetOptionNibble(c.nibble);
        fixture.Append("a\nb\nc\nd\ne");
        fixture.Layout(200, c.height);
        EXPECT_EQ(fixture.RowTexts(), c.rows);
        std::vector<uint32_t> display;
        for (CExTextRowNormal* row : fixture.RowList())
            display.push_back(row->GetDisplay());
        EXPECT_EQ(display, c.display);
    }
}

TEST(LayoutEnginesTest, FrontAndMiddleEllipsisRows)
{
    struct Case
    {
        const char* name;
        int nibble;
        std::vector<uint32_t> display;
        Texts drawn;
    };
    const Case cases[] = {
        {"front", 3, {0, 0, 0, 0, 0, 0, 4, 1, 1, 1}, {"0,13 ...", "0,26 h", "0,39 i", "0,52 j"}},
        {"middle", 4, {1, 4, 0, 0, 0, 0, 0, 0, 1, 1}, {"0,13 a", "0,26 ...", "0,39 i", "0,52 j"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        RecordingPlacer placer;
        placer.rects.push_back(CGPRect(0, 100, 10, 110));
        fixture.request.placer = &placer;
        fixture.Texter().SetOptionNibble(c.nibble);
        fixture.Append("a\nb\nc\nd\ne\nf\ng\nh\ni\nj");
        fixture.Layout(200, 52);
        std::vector<uint32_t> display;
        for (CExTextRowNormal* row : fixture.RowList())
            display.push_back(row->GetDisplay());
        EXPECT_EQ(display, c.display);
        EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 200, 52)), c.drawn);
        EXPECT_EQ(placer.calls.front(), "start");
        if (c.nibble == 3) {
            // Six rows of 13 went above the "..." row: everything placed moves up by them.
            EXPECT_NE(std::find(placer.calls.begin(), placer.calls.end(), "move 0,-78"), placer.calls.end())
                << ::testing::PrintToString(placer.calls);
        } else {
            // The band of the hidden rows (26 to 104) is taken out of what lies below it.
            EXPECT_EQ(placer.rects[0], CGPRect(0, 22, 10, 32));
        }
    }
}

TEST(LayoutEnginesTest, PagesOfAProvider)
{
    // Three rows of 13 fit a page of 39.
    LayoutFixture fixture;
    FixedPages pages;
    fixture.scale.pages = &pages;
    fixture.request.scale = &fixture.scale;
    fixture.Texter().SetOptionNibble(7);
    fixture.Append("a\nb\nc\nd\ne\nf\ng");
    fixture.Layout(200);
    std::string layout;
    CExTextRows* rows = fixture.Rows();
    for (CSGPEntity* e = rows->GetTerminator()->GetNext(); !rows->IsTerminator(e); e = e->GetNext())
        layout += e->GetKind() == kExKindRow ? fixture.RowText(static_cast<CExTextRowNormal*>(e)) : "[p]";
    EXPECT_EQ(layout, "a|b|c[p]|d|e|f[p]|g");
    EXPECT_EQ(pages.calls.front(), "begin");
    EXPECT_EQ(pages.calls.back(), "end");
    const Texts drawn = fixture.Draw(CGPRect(0, 0, 200, 100));
    EXPECT_EQ(drawn, (Texts{"0,13 a", "0,26 b", "0,39 c", "0,1013 d", "0,1026 e", "0,1039 f", "0,2013 g"}));
}

TEST(LayoutEnginesTest, PointsFindTheRowOfThePageUnderThem)
{
    // Paged: pages of three rows at y 0, 1000 and 2000. The page under a point is the last
    // one starting at or above it, and its first row reaching below the point holds it;
    // past a page's last row nothing does.
    struct Case
    {
        bool paged;
        CGPPoint point;
        const char* found; // null: no element
    };
    const Case cases[] = {
        {true, CGPPoint(3, 5), "a"},         {true, CGPPoint(3, 30), "c"},
        {true, CGPPoint(3, 1002), "d"},      {true, CGPPoint(3, 1030), "f"},
        {true, CGPPoint(3, 2005), "g"},      {true, CGPPoint(3, -3), "a"},
        {true, CGPPoint(3, 500), nullptr},   {true, CGPPoint(3, 2040), nullptr},
        {true, CGPPoint(60, 1002), nullptr}, {false, CGPPoint(3, -3), "a"},
        {false, CGPPoint(3, 40), "d"},       {false, CGPPoint(3, 95), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paged ? "paged " : "") + std::to_string(c.point.x) + "," +
                     std::to_string(c.point.y));
        LayoutFixture fixture;
        FixedPages pages;
        if (c.paged) {
            fixture.scale.pages = &pages;
            fixture.request.scale = &fixture.scale;
            fixture.Texter().SetOptionNibble(7);
        }
        fixture.Append("a\nb\nc\nd\ne\nf\ng");
        fixture.Layout(200);
        CEtDrawInfo record(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
        auto* word =
            dynamic_cast<CExTextWord*>(fixture.Engine()->ElementAt(&fixture.Texter(), &c.point, &record));
        if (c.found == nullptr) {
            EXPECT_EQ(word, nullptr);
            continue;
        }
        ASSERT_NE(word, nullptr);
        EXPECT_STREQ(word->GetBytes(), c.found);
    }
}

TEST(LayoutEnginesTest, PageFeedAndTallRowsStartPages)
{
    LayoutFixture fixture;
    FixedPages pages;
    pages.pageHeight = 20;
    fixture.scale.pages = &pages;
    fixture.request.scale = &fixture.scale;
    fixture.Texter().SetOptionNibble(6);
    fixture.Append("a");
    fixture.Texter().AddTail(new CExTextPf());
    fixture.Append("b\nc");
    fixture.Layout(200);
    std::string layout;
    CExTextRows* rows = fixture.Rows();
    for (CSGPEntity* e = rows->GetTerminator()->GetNext(); !rows->IsTerminator(e); e = e->GetNext())
        layout += e->GetKind() == kExKindRow ? fixture.RowText(static_cast<CExTextRowNormal*>(e)) : "[p]";
    // The feed starts a page with one row of 20 used; c, 13 high, goes on a page of its own.
    EXPECT_EQ(layout, "a[p]Pb[p]|c");
    // Pages of no height still take their first row, and the layout ends.
    pages.pageHeight = 0;
    pages.placed = 0;
    fixture.Layout(200);
    EXPECT_EQ(fixture.RowTexts(), (Texts{"a", "Pb", "|c"}));
}

TEST(LayoutEnginesTest, NumberGutterGrowsWithTheDigits)
{
    struct Case
    {
        int rows;
        uint16_t width;
        size_t layouts;
    };
    const Case cases[] = {{9, 7, 1}, {10, 14, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        LayoutFixture fixture;
        RecordingPlacer placer;
        fixture.request.placer = &placer;
        CExParagraphFormat* gutter = fixture.Texter().GetParagraphFormat();
        ASSERT_NE(gutter, nullptr);
        gutter->SetWidth(CExParagraphFormat::kAutomaticWidth);
        std::string text = "a";
        for (int i = 1; i < c.rows; ++i)
            text += "\na";
        fixture.Append(text.c_str());
        fixture.Layout(200);
        EXPECT_EQ(gutter->GetWidth(), c.width);
        EXPECT_EQ(placer.calls.size(), c.layouts);
    }
    LayoutFixture numbered;
    numbered.Texter().GetParagraphFormat()->SetNumberMode(1, nullptr);
    numbered.Append("a\nb");
    numbered.Layout(200);
    size_t numbers = 0;
    for (CSGPEntity* e = numbered.Texter().GetTerminator()->GetNext(); !numbered.Texter().IsTerminator(e);
         e = e->GetNext())
        numbers += e->GetKind() == kExKindNumber ? 1 : 0;
    EXPECT_EQ(numbers, 2U);
    numbered.Layout(200);
    size_t again = 0;
    for (CSGPEntity* e = numbered.Texter().GetTerminator()->GetNext(); !numbered.Texter().IsTerminator(e);
         e = e->GetNext())
        again += e->GetKind() == kExKindNumber ? 1 : 0;
    EXPECT_EQ(again, numbers);
}

// Numbers that go into the text, with the gutter at the right, stand after their row's last
// character: every character the layout measures moves the place, in a first layout and
// in one that finds the characters measured.
TEST(LayoutEnginesTest, InTextNumbersFollowTheirRowsLastCharacter)
{
    LayoutFixture fixture;
    CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
    format->SetNumberMode(1, nullptr);
    format->SetFlags(CExParagraphFormat::kLeft, false);
    fixture.Append("abc\nde");
    for (int layout = 0; layout < 2; ++layout) {
        SCOPED_TRACE(layout == 0 ? "first layout" : "laid out again");
        fixture.Layout(200);
        EXPECT_EQ(fixture.RowTexts(), (Texts{"abc#", "|de#"}));
    }
}

// Numbers that go into the text, with the gutter at the left, stand in their own rows,
// after the first character: the line feed that ends a row never takes its number into the
// next row, and an empty row has its number before that line feed.
TEST(LayoutEnginesTest, InTextNumbersAtTheLeftStayInTheirRows)
{
    struct Case
    {
        const char* text;
        Texts rows;
    };
    const Case cases[] = {
        {"abc\ndef", {"a#bc", "|d#ef"}},
        {"abc\n\nde", {"a#bc", "|#", "|d#e"}},
        {"\nab", {"#", "|a#b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LayoutFixture fixture;
        CExParagraphFormat* format = fixture.Texter().GetParagraphFormat();
        format->SetNumberMode(1, nullptr);
        format->SetFlags(CExParagraphFormat::kLeft, true);
        fixture.Append(c.text);
        for (int layout = 0; layout < 2; ++layout) {
            SCOPED_TRACE(layout == 0 ? "first layout" : "laid out again");
            fixture.Layout(200);
            EXPECT_EQ(fixture.RowTexts(), c.rows);
        }
    }
}

TEST(LayoutEnginesTest, HitTestsByXAndByPoint)
{
    LayoutFixture fixture;
    fixture.Append("abc");
    fixture.Layout(200);
    std::vector<CExTextRowNormal*> rows = fixture.RowList();
    ASSERT_EQ(rows.size(), 1U);
    struct Case
    {
        int32_t x;
        const char* found;
        int32_t penX;
    };
    const Case cases[] = {{10, "a", 7}, {12, "b", 14}, {20, "c", 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int32_t x = -1;
        auto* word = dynamic_cast<CExTextWord*>(
            rows[0]->FindElementAtX(&fixture.Texter(), nullptr, CGPPoint(c.x, 5), false, &x));
        ASSERT_NE(word, nullptr);
        EXPECT_STREQ(word->GetBytes(), c.found);
        EXPECT_EQ(x, c.penX);
    }
    int32_t x = 0;
    EXPECT_EQ(rows[0]->FindElementAtX(&fixture.Texter(), nullptr, CGPPoint(30, 5), false, &x), nullptr);
    CEtDrawInfo record(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
    const CGPPoint inC(16, 4);
    auto* at = dynamic_cast<CExTextWord*>(fixture.Engine()->ElementAt(&fixture.Texter(), &inC, &record));
    ASSERT_NE(at, nullptr);
    EXPECT_STREQ(at->GetBytes(), "c");
    const CGPPoint below(5, 40);
    EXPECT_EQ(fixture.Engine()->ElementAt(&fixture.Texter(), &below, &record), nullptr);
}

} // namespace layout_engines_test
