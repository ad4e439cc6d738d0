/*
 * Drives the rich-text row scanners over short texts of known width and checks where rows break,
 * what is cut, and which generated elements (skips, dots, intervals, positions) end up among the
 * characters. A fixture holds the texter, the measure pass and a parallel list of elements and
 * characters, and its two loops play the part of the layout engine: ask for a line feed, scan the
 * element, count it, then walk back if the scanner wants that. The scanners and the pass share
 * running state such as pen position, gap count and row flags, so a step left out or reordered
 * changes later results. Several tests scan one text twice, by single characters and by whole
 * runs, and demand equal state at the end. The rest check scanner creation, drawing of skips and
 * ellipses, and extreme widths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GP/IGPTextPageProvider.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/scanners/CExScanMultiPage.h"
#include "gui/richtext/scanners/CExTextScanner.h"
#include "gui/richtext/scanners/EllipsisScanners.h"
#include "gui/richtext/scanners/LinefeedScanners.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/support/PassDoubles.h"

namespace {

using ScanRows = std::vector<std::string>;

// A page provider that hands out positions 100 px apart and logs its calls.
class ScanPageDouble final : public IGPTextPageProvider
{
public:
    void Begin() override { calls.emplace_back("begin"); }
    void NextColumn() override { calls.emplace_back("move"); }
    void End() override { calls.emplace_back("end"); }
    void NextPage() override { calls.emplace_back("page"); }
    void NewRow() override { calls.emplace_back("row"); }
    // Each call moves y on by 100, so the positions of one flow can be told apart as 0, 100, 200.
    // The counter belongs to the double: a test that shares one provider between several scans
    // sees y keep growing.
    void PlaceNextPage(int32_t* x, int32_t* y, int32_t* value) override
    {
        *x = 5;
        *y = 100 * next++;
        *value = 0;
    }
    int32_t GetPageWidth() override { return pageWidth; }
    int32_t GetPageHeight() override { return 200; }

    int32_t next = 0;
    // Room for three characters of 7 px. The multi-page test builds its expected breaks on this
    // value.
    int32_t pageWidth = 21;
    std::vector<std::string> calls;
};

// A texter in the spy's fixed metrics (7 x 13 per character, "..." 21 wide) and a measure
// pass of a usable width; Run drives a scanner over the text as the multi-line engine does.
class ScanFixture
{
public:
    explicit ScanFixture(int32_t width)
    {
        // Comes before the font packet and the text are set up, so that the elements the fixture
        // works with are registered by then.
        RegisterFontElementsForTests();
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.size = 10;
        texter.GetFontPacket()->SetFont(values);
        texter.GetFontPacket()->Measure(&surface, &pass);
        // Replaces the 400 px given to the constructor. The width is taken as it comes, zero and
        // negative values included, because several tests depend on those.
        pass.m_availableWidth = width;
        // The ellipsis is measured with the fixture's own font, giving the 21 px that the expected
        // rows of the front, middle and back modes are worked out from.
        pass.GetEllipsisMeasurer()->Measure(&surface, &font);
    }

    // Appends the text; the anchor is the element before it.
    void Append(const char* text)
    {
        // The old tail has to be fetched before the text goes in. It is the point from which the
        // new elements are collected and from which Marked later walks.
        CSGPEntity* before = texter.GetTail();
        texter.AppendText(text, 0);
        pass.m_anchor = before;
        elements = ElementsAfter(texter, before);
        chars = text;
    }

    // As Append, with '[' a pause of distribution and ']' its resume.
    void AppendWithPauses(const char* text)
    {
        CSGPEntity* before = texter.GetTail();
        // One call per character gives one element per character, pauses and resumes included.
        // That keeps elements[i] and chars[i] in step, which both loops and NameOf rely on.
        for (const char* at = text; *at != '\0'; ++at) {
            const char one[2] = {*at, '\0'};
            if (*at == '[' || *at == ']')
                texter.AddPauseDistribute(*at == '[', 0);
            else
                texter.AppendText(one, 0);
        }
        pass.m_anchor = before;
        elements = ElementsAfter(texter, before);
        chars = text;
    }

    // Walks the elements: a line feed starts a row, a full row hides the rest, and a back
    // scan runs at the end. Answers the rows' characters as scanned.
    ScanRows Run(CExTextScanner* scanner)
    {
        // Starts with one empty row, so rows.back() is valid from the first character and an empty
        // text gives one empty row.
        ScanRows rows(1);
        pass.m_fontChanged = 1;
        scanner->BeginScan(&texter, &pass);
        for (size_t i = 0; i < elements.size(); ++i) {
            // Clears the mark left by the previous element; with it still set, this element would
            // pass for already measured.
            pass.m_elementMeasured = 0;
            CExTextElement* at = elements[i];
            // The scanner may move "at" back to the first element of the new row. A scanner that
            // breaks anywhere leaves it at the current element, one that breaks at words can point
            // to the start of the pending word.
            if (scanner->NeedsLineFeed(&texter, &surface, &at, &pass)) {
                size_t start = i;
                while (start > 0 && elements[start] != at)
                    --start;
                // Takes the moved characters off the old row before they open the new one. For "aa
                // bbbbbb" at 42 px the third b overflows, i - start is 2, and "bb" moves over.
                // "at" must lie in the current row, as otherwise the unsigned subtraction wraps
                // and erase throws.
                rows.back().erase(rows.back().size() - (i - start));
                rows.emplace_back(chars.substr(start, i - start));
                pass.m_rowClipped = 0;
                // The moved elements are not scanned again, so the pen has to start behind them.
                // BeginRow supplies that position.
                pass.m_penX = scanner->BeginRow(&pass);
            }
            // Added whether or not the element is shown, so the answered rows hold clipped
            // characters too. What was hidden shows up in Marked instead.
            rows.back() += chars[i];
            // True means that the row is full. The element is then not counted, and the loop still
            // goes on so that the scanner sees the remaining elements with the row marked as
            // clipped.
            if (scanner->ScanElement(&texter, &surface, elements[i], &pass))
                pass.m_rowClipped = 1;
            else
                CountElement(scanner, elements[i], &pass, false);
        }
        // The call can change the scanner as well as answer: the word-boundary scanner commits its
        // pending word here, which brings that word's height into the row's maxima.
        if (scanner->NeedsBackScan(&texter, &pass)) {
            // Counts down from the end; testing i-- > 0 lets the unsigned index reach element 0
            // without wrapping. An empty text skips the loop.
            for (size_t i = elements.size(); i-- > 0;) {
                if (scanner->ScanBack(&texter, &surface, elements[i], &pass))
                    break;
                // An element the back scan passes is taken out again in both places that counted
                // it: the scanner's own sums here, the pass's counters through CountElement with
                // its last argument true.
                scanner->UnwindBack(elements[i], &pass);
                CountElement(scanner, elements[i], &pass, true);
            }
        }
        // back() on an empty vector is undefined, so a text without elements ends no row.
        if (!elements.empty())
            scanner->EndRow(&texter, elements.back());
        scanner->EndScan(&texter, &pass);
        return rows;
    }

    // As Run for a scanner without a back scan, with the runs of characters handed to
    // ScanRun as the multi-line engine hands them.
    ScanRows RunInRuns(CExTextScanner* scanner)
    {
        ScanRows rows(1);
        pass.m_fontChanged = 1;
        scanner->BeginScan(&texter, &pass);
        CExTextScanner::RunSteps steps;
        for (size_t i = 0; i < elements.size(); ++i) {
            // ScanRun takes as many elements as it can and answers the first one it left. It may
            // take none, in which case that element goes through the single step below and the
            // loop still advances.
            CSGPEntity* rest =
                scanner->ScanRun(&texter, &surface, elements[i], texter.GetTerminator(), &pass, steps);
            // Copies the characters of the elements the run took. If the run reached the
            // terminator, no element matches and i stops at the end of the list.
            for (; i < elements.size() && elements[i] != rest; ++i)
                rows.back() += chars[i];
            if (i == elements.size())
                break;
            // When the run stopped at an element it had already measured, the metrics in the pass
            // belong to that element and the mark must stay set. Clearing it regardless would
            // throw that measurement away.
            if (!steps.stoppedMeasured)
                pass.m_elementMeasured = 0;
            CExTextElement* at = elements[i];
            if (scanner->NeedsLineFeed(&texter, &surface, &at, &pass)) {
                size_t start = i;
                while (start > 0 && elements[start] != at)
                    --start;
                rows.back().erase(rows.back().size() - (i - start));
                rows.emplace_back(chars.substr(start, i - start));
                pass.m_rowClipped = 0;
                pass.m_penX = scanner->BeginRow(&pass);
            }
            rows.back() += chars[i];
            if (scanner->ScanElement(&texter, &surface, elements[i], &pass))
                pass.m_rowClipped = 1;
            else
                CountElement(scanner, elements[i], &pass, false);
        }
        // This loop has no backward walk, so a scanner that asks for one must fail here. The call
        // is needed even when the answer is false, since it commits the pending word as it does in
        // Run.
        EXPECT_FALSE(scanner->NeedsBackScan(&texter, &pass));
        if (!elements.empty())
            scanner->EndRow(&texter, elements.back());
        scanner->EndScan(&texter, &pass);
        return rows;
    }

    // The generated elements after the anchor, as the characters they stand between:
    // "S(first-last)" for a skip, "..." for an ellipsis, "I<width>" for an interval, other
    // elements as their character.
    std::string Marked()
    {
        std::string text;
        size_t next = 0;
        // Generated elements are recognised by type and use up no character; whatever else is met
        // takes the next one from chars. A row such as "S(c-_)ab...cdefgh" therefore shows the
        // inserted elements at their true places between the untouched text.
        for (CSGPEntity* e = pass.m_anchor->GetNext(); e != texter.GetTerminator(); e = e->GetNext()) {
            if (auto* skip = dynamic_cast<CExTextSkip*>(e); skip != nullptr) {
                // Both ends are part of the hidden range. A missing first end stands for the start
                // of the row, a missing last end for its end, and either is written as "_".
                text += "S(" + NameOf(skip->GetFirst()) + "-" + NameOf(skip->GetLast()) + ")";
            } else if (dynamic_cast<CExTextEllipsis*>(e) != nullptr) {
                text += "...";
            } else if (auto* interval = dynamic_cast<CExTextInterval*>(e); interval != nullptr) {
                text += "I" + std::to_string(interval->GetWidth());
            } else if (dynamic_cast<CExTextPosition*>(e) != nullptr) {
                text += "P";
            } else if (next < chars.size()) {
                text += chars[next++];
            }
        }
        return text;
    }

    std::string NameOf(const CSGPEntity* element) const
    {
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == element)
                return std::string(1, chars[i]);
        // "_" is an open end, "?" an element that is not among the appended ones, so a skip
        // pointing to the wrong place shows in the failure text.
        return element == nullptr ? "_" : "?";
    }

    PassSurface surface;
    CExTexter texter{false, true, '&'};
    CGPFont4Edit font;
    // Declared after the texter and the font because its initialiser takes their addresses.
    // Members are built in declaration order and destroyed in reverse, so the pass also goes
    // first.
    CEtCalcInfo pass{&font, false, nullptr, 400, &texter, false, false};
    // Runs parallel to chars, with elements[i] standing for chars[i]. Elements that a scanner
    // inserts are not added, so the indices stay valid after a scan.
    std::vector<CExTextElement*> elements;
    std::string chars;
};

} // namespace

// Goes through each mode from 0 to 19 with both row kinds, with and without a page provider. The
// provider matters for mode 2 and the row kind for modes 6 and 7; modes outside 2 to 7 must give
// the clip scanner without fill.
TEST(TextScannersTest, CreatesTheScannerOfEachMode)
{
    ScanPageDouble pages;
    for (int mode = 0; mode < 20; ++mode) {
        SCOPED_TRACE(mode);
        for (const bool singleLine : {false, true}) {
            for (const bool withPages : {false, true}) {
                // Font and texter are null here, so choosing a scanner must not need either.
                CEtCalcInfo pass{nullptr, false, nullptr, 100, nullptr, false, false};
                pass.m_pageProvider = withPages ? &pages : nullptr;
                std::unique_ptr<CExTextScanner> scanner(
                    CreateTextScanner(singleLine, static_cast<uint8_t>(mode), &pass));
                ASSERT_NE(scanner, nullptr);
                auto* clip = dynamic_cast<CExScanEllipsisNormal*>(scanner.get());
                switch (mode) {
                // With a page provider this mode flows over columns; without one it falls back to
                // clipping with the cut element filled up to the edge. Single-line or not makes no
                // difference.
                case 2:
                    if (withPages)
                        EXPECT_NE(dynamic_cast<CExScanMultiPage*>(scanner.get()), nullptr);
                    else
                        EXPECT_TRUE(clip != nullptr && clip->FillsCut());
                    break;
                case 3:
                    EXPECT_NE(dynamic_cast<CExScanEllipsisFront*>(scanner.get()), nullptr);
                    break;
                case 4:
                    EXPECT_NE(dynamic_cast<CExScanEllipsisMiddle*>(scanner.get()), nullptr);
                    break;
                case 5:
                    EXPECT_NE(dynamic_cast<CExScanEllipsisBack*>(scanner.get()), nullptr);
                    break;
                case 6:
                    // A single-line text has no second row to feed into, so modes 6 and 7 clip
                    // with fill there.
                    if (singleLine)
                        EXPECT_TRUE(clip != nullptr && clip->FillsCut());
                    else
                        EXPECT_NE(dynamic_cast<CExScanAutoLinefeed*>(scanner.get()), nullptr);
                    break;
                case 7:
                    if (singleLine)
                        EXPECT_TRUE(clip != nullptr && clip->FillsCut());
                    else
                        EXPECT_NE(dynamic_cast<CExScanAutoLinefeedByLex*>(scanner.get()), nullptr);
                    break;
                default:
                    EXPECT_TRUE(clip != nullptr && !clip->FillsCut());
                }
            }
        }
    }
    // An int counter is needed, since a uint8_t would wrap from 255 to 0 and never end the loop.
    // Modes 3, 4 and 5 stay as they are, and other values become 5: 0 gives 5, 4 gives 4, 200
    // gives 5.
    for (int mode = 0; mode < 256; ++mode) {
        auto clamped = static_cast<uint8_t>(mode);
        ClampEllipsisMode(&clamped);
        EXPECT_EQ(clamped, mode >= 3 && mode <= 5 ? mode : 5) << mode;
    }
    // A null pointer has to be accepted; the check is that the call returns.
    ClampEllipsisMode(nullptr);
}

// At 35 px five characters fit, as 5 * 7 = 35 does not overflow. An element that finds its row
// empty is placed even if it is too wide, which is why widths of 0 and -40 give one character a
// row and no empty rows.
TEST(TextScannersTest, LineFeedsBeforeAnyElementThatOverflows)
{
    struct Case
    {
        const char* name;
        int32_t width;
        const char* text;
        ScanRows rows;
    };
    const Case cases[] = {
        {"inside a word", 35, "abcdefgh", {"abcde", "fgh"}},
        {"a wide element stays alone", 35, "abWcd", {"ab", "W", "cd"}},
        {"a row that fits exactly", 35, "abcde", {"abcde"}},
        {"no room at all", 0, "abc", {"a", "b", "c"}},
        {"a negative width", -40, "abc", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(c.width);
        // Wider than the whole row, so W leaves the row of "ab" and nothing fits after it.
        f.surface.widths["W"] = 50;
        f.Append(c.text);
        CExScanAutoLinefeed scanner;
        EXPECT_EQ(f.Run(&scanner), c.rows);
        EXPECT_EQ(f.Marked(), c.text); // line feeds are the engine's to insert
    }
}

TEST(TextScannersTest, WordBoundaryLineFeeds)
{
    struct Case
    {
        const char* name;
        int32_t width;
        const char* text;
        ScanRows rows;
    };
    // Letters are 7 px and a blank 8 (7 plus a 1 px gap). "ab de" thus takes 14 + 8 + 14 = 36 and
    // just fits, and "ab  " takes 14 + 16 = 30. In "aa bbbbbb" the row stands at 36 after two b's,
    // the third would reach 43, and the word of 42 px moves whole.
    const Case cases[] = {
        {"a word moves whole", 42, "aa bbbbbb", {"aa ", "bbbbbb"}},
        {"a word longer than the row breaks where it overflows", 35, "abcdefghij", {"abcde", "fghij"}},
        {"a moved word longer than the row breaks where it overflows",
         35,
         "aa bbbbbbbbbb",
         {"aa ", "bbbbb", "bbbbb"}},
        {"a blank that no longer fits starts the next row", 21, "abc d", {"abc", " d"}},
        {"blanks that fit stay at the row end", 30, "ab  cd", {"ab  ", "cd"}},
        {"a row that fits exactly", 36, "ab de", {"ab de"}},
        {"a pending word before a blank stays in its row", 30, "abcd e", {"abcd", " e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(c.width);
        f.Append(c.text);
        CExScanAutoLinefeedByLex scanner;
        EXPECT_EQ(f.Run(&scanner), c.rows);
    }
}

TEST(TextScannersTest, WordBoundaryRunsScanAsTheirCharactersOneByOne)
{
    struct Case
    {
        const char* name;
        int32_t width;
        const char* text; // '[' and ']' pause and resume distribution, '&' is a prefix
        int8_t interval;
        bool kept; // the characters keep the metrics of an earlier layout
    };
    // The spacing of -30 is larger than a 7 px glyph, which makes an advance negative; the pause,
    // resume and prefix cases make runs stop in mid-text. In each case the run path has to add up
    // to what the single steps give.
    const Case cases[] = {
        {"words and blanks", 50, "ab cde fg  hijk lm", 0, false},
        {"kept metrics", 50, "ab cde fg  hijk lm", 0, true},
        {"a word longer than a row", 30, "a bcdefghij k", 0, false},
        {"a word longer than a row, kept", 30, "a bcdefghij k", 0, true},
        {"letter spacing", 40, "abc de fghi", 2, false},
        {"letter spacing, kept", 40, "abc de fghi", 2, true},
        {"negative letter spacing, kept", 40, "abc de fghi jk", -2, true},
        {"spacing beyond the glyphs, kept", 20, "abc de fghi jk", -30, true},
        {"other elements end runs", 45, "ab[cd ef]gh &ij k", 0, false},
        {"other elements end runs, kept", 45, "ab[cd ef]gh &ij k", 0, true},
        {"punctuation breaks words", 35, "ab,cd.ef-gh ij", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture single(c.width);
        ScanFixture runs(c.width);
        // Both fixtures get the same spacing, text and earlier layout, so whatever that layout
        // leaves in the pass is equal on both sides and a difference can only come from the way of
        // scanning.
        for (ScanFixture* f : {&single, &runs}) {
            f->font.SetInterval(c.interval);
            f->AppendWithPauses(c.text);
            if (c.kept) {
                CExScanAutoLinefeedByLex earlier;
                f->Run(&earlier);
            }
        }
        CExScanAutoLinefeedByLex one;
        CExScanAutoLinefeedByLex many;
        // Equal rows alone would not do. The sums checked below carry over into the next step of a
        // layout, so a run must leave the same pen, counters, word state and element widths behind
        // as single steps.
        EXPECT_EQ(runs.RunInRuns(&many), single.Run(&one));
        EXPECT_EQ(many.GetRowWidth(), one.GetRowWidth());
        EXPECT_EQ(many.GetWordWidth(), one.GetWordWidth());
        EXPECT_EQ(many.GetMaxima().height, one.GetMaxima().height);
        EXPECT_EQ(many.GetMaxima().descent, one.GetMaxima().descent);
        EXPECT_EQ(runs.pass.m_penX, single.pass.m_penX);
        EXPECT_EQ(runs.pass.m_gapCount, single.pass.m_gapCount);
        EXPECT_EQ(runs.pass.m_openLetters, single.pass.m_openLetters);
        EXPECT_EQ(runs.pass.m_wordCount, single.pass.m_wordCount);
        EXPECT_EQ(runs.pass.m_rowHasContent, single.pass.m_rowHasContent);
        for (size_t i = 0; i < single.elements.size(); ++i)
            EXPECT_EQ(runs.elements[i]->GetWidth(), single.elements[i]->GetWidth()) << "element " << i;
    }
}

// Steps through "ab[cdef" by hand at 30 px to check where each run stops and what it leaves in the
// pass for the step that follows.
TEST(TextScannersTest, WordBoundaryRunEndsBeforeOtherElementsAndLineFeeds)
{
    ScanFixture f(30);
    f.AppendWithPauses("ab[cdef");
    CExScanAutoLinefeedByLex scanner;
    CExTextScanner::RunSteps steps;
    CSGPEntity* end = f.texter.GetTerminator();
    // "ab" goes, the pause stops the run untouched.
    EXPECT_EQ(scanner.ScanRun(&f.texter, &f.surface, f.elements[0], end, &f.pass, steps), f.elements[2]);
    // The pause was not measured by the run, so the caller must clear the metrics and measure it
    // through the single step, as done below.
    EXPECT_FALSE(steps.stoppedMeasured);
    EXPECT_EQ(f.pass.m_rowElementCount, 2);
    // A run that starts at an element it cannot take answers that same element and consumes
    // nothing.
    EXPECT_EQ(scanner.ScanRun(&f.texter, &f.surface, f.elements[2], end, &f.pass, steps), f.elements[2]);
    f.pass.ResetElementMetrics();
    EXPECT_FALSE(scanner.ScanElement(&f.texter, &f.surface, f.elements[2], &f.pass));
    CountElement(&scanner, f.elements[2], &f.pass, false);
    // "cd" fits after "ab" (28 px); "e" does not and comes back measured.
    EXPECT_EQ(scanner.ScanRun(&f.texter, &f.surface, f.elements[3], end, &f.pass, steps), f.elements[5]);
    // Four letters take 28 px and e would reach 35. Its width of 7 stays in the pass, so
    // NeedsLineFeed can use it without measuring again.
    EXPECT_TRUE(steps.stoppedMeasured);
    EXPECT_EQ(f.pass.m_elementMeasured, 1);
    EXPECT_EQ(f.pass.m_width, 7);
    // The count went from 2 to 4 for c and d; the pause between the runs added nothing to it.
    EXPECT_EQ(f.pass.m_rowElementCount, 4);
    CExTextElement* at = f.elements[5];
    EXPECT_TRUE(scanner.NeedsLineFeed(&f.texter, &f.surface, &at, &f.pass));
    // The new row starts at c and not at a: the pause ended the word before it, so only the
    // letters after it move.
    EXPECT_EQ(at, f.elements[3]); // the word moves whole
    // A scanner that breaks no rows at word boundaries takes no runs.
    CExScanAutoLinefeed anywhere;
    EXPECT_EQ(anywhere.ScanRun(&f.texter, &f.surface, f.elements[0], end, &f.pass, steps), f.elements[0]);
}

TEST(TextScannersTest, WordBoundaryRunsOfLongTextsScanAsTheirCharactersOneByOne)
{
    // Words of 1 to 12 letters between 1 to 3 blanks, some longer than a row, over many
    // rows; with kept metrics the runs take whole stretches at once.
    std::string text;
    // A fixed seed gives the same text at each execution, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t range) {
        // Unsigned overflow wraps by definition, which this generator needs. The upper bits are
        // used because the low bits of such a sequence repeat after short periods.
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16) % range;
    };
    while (text.size() < 600) {
        const uint32_t letters = 1 + next(12);
        for (uint32_t i = 0; i < letters; ++i)
            text += static_cast<char>('a' + next(26));
        text.append(1 + next(3), ' ');
    }
    for (const bool kept : {false, true}) {
        // With a spacing of 1 a letter takes 8 px, so a word of 12 letters needs 96 px and is too
        // long for even the widest row. Both kinds of break, before a word and inside one, can
        // therefore occur.
        for (const int32_t width : {40, 61, 90}) {
            SCOPED_TRACE(testing::Message() << (kept ? "kept, " : "") << width << " px");
            ScanFixture single(width);
            ScanFixture runs(width);
            for (ScanFixture* f : {&single, &runs}) {
                f->font.SetInterval(1);
                f->Append(text.c_str());
                if (kept) {
                    CExScanAutoLinefeedByLex earlier;
                    f->Run(&earlier);
                }
            }
            CExScanAutoLinefeedByLex one;
            CExScanAutoLinefeedByLex many;
            const ScanRows rows = single.Run(&one);
            // Guards the comparison itself: with only a few rows, equal results would say little
            // about the line feeds.
            EXPECT_GT(rows.size(), 10U);
            EXPECT_EQ(runs.RunInRuns(&many), rows);
            EXPECT_EQ(many.GetRowWidth(), one.GetRowWidth());
            EXPECT_EQ(many.GetWordWidth(), one.GetWordWidth());
            EXPECT_EQ(many.GetMaxima().height, one.GetMaxima().height);
            EXPECT_EQ(many.GetMaxima().descent, one.GetMaxima().descent);
            EXPECT_EQ(runs.pass.m_penX, single.pass.m_penX);
            EXPECT_EQ(runs.pass.m_gapCount, single.pass.m_gapCount);
            EXPECT_EQ(runs.pass.m_openLetters, single.pass.m_openLetters);
            EXPECT_EQ(runs.pass.m_wordCount, single.pass.m_wordCount);
            for (size_t i = 0; i < single.elements.size(); ++i)
                EXPECT_EQ(runs.elements[i]->GetWidth(), single.elements[i]->GetWidth()) << "element " << i;
        }
    }
}

TEST(TextScannersTest, WordBoundaryRunKeepsATallerPendingWordOutOfTheRow)
{
    // One character of kept metrics stands taller and deeper than the rest: its height goes
    // into the row only once a character after it commits its word.
    struct Case
    {
        const char* name;
        const char* text;
        size_t taller;
    };
    // The number is the index of the tall character. In "ab cd" index 1 is in the word that the
    // blank commits, 3 and 4 are in the word still pending at the end, and in "ab cd ef" the word
    // with index 3 is committed by the second blank.
    const Case cases[] = {
        {"in the pending word", "ab cd", 4}, {"first in the pending word", "ab cd", 3},
        {"in a committed word", "ab cd", 1}, {"the committing blank", "ab cd", 2},
        {"with no commit", "abcd", 2},       {"in a word committed later", "ab cd ef", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough that no line feed happens, so differences in the maxima come from committing
        // words alone.
        ScanFixture single(1000);
        ScanFixture runs(1000);
        for (ScanFixture* f : {&single, &runs}) {
            f->Append(c.text);
            CExScanAutoLinefeedByLex earlier;
            f->Run(&earlier);
            auto* glyph = static_cast<CExTextWordBase*>(f->elements[c.taller]);
            // Only height and descent change. The box width is passed back as it was, so that the
            // pen and the row sums stay comparable. This must follow the earlier layout, which
            // gives the character its metrics in the first place.
            glyph->SetSize(glyph->GetBoxWidth(), 30, 9);
            f->pass.m_fontChanged = 0; // the kept metrics stand
        }
        CExScanAutoLinefeedByLex one;
        CExScanAutoLinefeedByLex many;
        for (ScanFixture* f : {&single, &runs}) {
            // The earlier layout left its totals in the pass, and this test calls no BeginScan, so
            // the counters are reset by hand on both sides.
            f->pass.m_penX = 0;
            f->pass.m_gapCount = 0;
            f->pass.m_openLetters = 0;
            f->pass.m_wordCount = 0;
        }
        for (CExTextElement* element : single.elements) {
            single.pass.m_elementMeasured = 0;
            CExTextElement* at = element;
            EXPECT_FALSE(one.NeedsLineFeed(&single.texter, &single.surface, &at, &single.pass));
            one.ScanElement(&single.texter, &single.surface, element, &single.pass);
            CountElement(&one, element, &single.pass, false);
        }
        CExTextScanner::RunSteps steps;
        CSGPEntity* end = runs.texter.GetTerminator();
        // Nothing but words and blanks and no overflow, so a single run has to reach the
        // terminator.
        EXPECT_EQ(many.ScanRun(&runs.texter, &runs.surface, runs.elements[0], end, &runs.pass, steps), end);
        EXPECT_EQ(many.GetRowWidth(), one.GetRowWidth());
        EXPECT_EQ(many.GetWordWidth(), one.GetWordWidth());
        EXPECT_EQ(many.GetMaxima().height, one.GetMaxima().height);
        EXPECT_EQ(many.GetMaxima().descent, one.GetMaxima().descent);
        EXPECT_EQ(runs.pass.m_penX, single.pass.m_penX);
        EXPECT_EQ(runs.pass.m_gapCount, single.pass.m_gapCount);
        EXPECT_EQ(runs.pass.m_openLetters, single.pass.m_openLetters);
        EXPECT_EQ(runs.pass.m_wordCount, single.pass.m_wordCount);
        // Committing the pending word brings its maxima into the row.
        EXPECT_FALSE(many.NeedsBackScan(&runs.texter, &runs.pass));
        EXPECT_FALSE(one.NeedsBackScan(&single.texter, &single.pass));
        EXPECT_EQ(many.GetMaxima().height, one.GetMaxima().height);
        EXPECT_EQ(many.GetMaxima().descent, one.GetMaxima().descent);
        EXPECT_EQ(one.GetMaxima().height, 30);
    }
}

// A measured letter that counts the calls asking for its traits.
class TraitCountingGlyph final : public CExTextWordBase
{
public:
    explicit TraitCountingGlyph(int* calls) : m_calls(calls)
    {
        // The traits are stored as bits in the element, so a scanner can read them directly
        // without the virtual call that this class counts.
        SetPlainTraits((1U << kExTraitWordChar) | (1U << kExTraitCaretStop) | (1U << kExTraitBreakable) |
                       (1U << kExTraitSpacingItem));
        // Width 7, height 13 and descent 3 are set up front, so no measuring is needed as long as
        // the pass says the font is unchanged.
        SetSize(7, 13, 3);
    }
    bool HasTrait(int trait) override
    {
        // The count goes up before the answer, and the answer comes from the same stored bits.
        // Asking and reading directly therefore agree, and only the counter shows which way was
        // taken.
        ++*m_calls;
        return ((GetStoredPlainTraits() >> trait) & 1U) != 0;
    }

private:
    int* m_calls;
};

TEST(TextScannersTest, WordBoundaryRunReadsTraitsWithoutAskingEachCharacter)
{
    for (const int length : {8, 16}) {
        SCOPED_TRACE(length);
        ScanFixture f(1000);
        int calls = 0;
        CExTextElement* first = nullptr;
        for (int i = 0; i < length; ++i) {
            auto* glyph = new TraitCountingGlyph(&calls);
            f.texter.AddTail(glyph);
            // Keeps the first glyph as the start of the run; the later ones are reached through
            // the texter's links.
            first = first != nullptr ? first : glyph;
        }
        f.pass.m_fontChanged = 0; // the kept metrics stand
        CExScanAutoLinefeedByLex scanner;
        CExTextScanner::RunSteps steps;
        CSGPEntity* end = f.texter.GetTerminator();
        EXPECT_EQ(scanner.ScanRun(&f.texter, &f.surface, first, end, &f.pass, steps), end);
        EXPECT_EQ(calls, 0);
        // There is no blank to commit the word, so the whole text is still pending: 8 letters give
        // 56 px, 16 give 112. The checks on the sums make sure that a count of zero does not come
        // from a run that did no work.
        EXPECT_EQ(scanner.GetWordWidth(), 7U * length);
        EXPECT_EQ(f.pass.m_penX, 7 * length);
        EXPECT_EQ(f.pass.m_openLetters, length);
    }
}

// The same demand on the path of single steps: line-feed check, scan and count together must read
// the stored bits, not ask the glyph.
TEST(TextScannersTest, WordBoundaryStepsReadTraitsWithoutAskingEachCharacter)
{
    for (const int length : {8, 16}) {
        SCOPED_TRACE(length);
        ScanFixture f(1000);
        int calls = 0;
        std::vector<CExTextElement*> glyphs;
        for (int i = 0; i < length; ++i) {
            glyphs.push_back(new TraitCountingGlyph(&calls));
            f.texter.AddTail(glyphs.back());
        }
        f.pass.m_fontChanged = 0; // the kept metrics stand
        CExScanAutoLinefeedByLex scanner;
        for (CExTextElement* glyph : glyphs) {
            f.pass.m_elementMeasured = 0;
            CExTextElement* at = glyph;
            EXPECT_FALSE(scanner.NeedsLineFeed(&f.texter, &f.surface, &at, &f.pass));
            EXPECT_FALSE(scanner.ScanElement(&f.texter, &f.surface, glyph, &f.pass));
            CountElement(&scanner, glyph, &f.pass, false);
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(scanner.GetWordWidth(), 7U * length);
        EXPECT_EQ(f.pass.m_openLetters, length);
        EXPECT_EQ(f.pass.m_gapCount, length);
    }
}

// "aa " takes 22 px and two b's bring it to 36, so the third b triggers the feed. The two moved
// letters must count in the new row: 14 px from them and 28 from the four that follow make 42.
TEST(TextScannersTest, WordBoundaryRowsTakeTheMovedWordsWidth)
{
    ScanFixture f(42);
    f.Append("aa bbbbbb");
    CExScanAutoLinefeedByLex scanner;
    // The answered rows are not needed, only the state the scan leaves behind.
    f.Run(&scanner);
    // The second row holds the six letters that moved with the word, 7 px each.
    EXPECT_EQ(scanner.GetRowWidth() + scanner.GetWordWidth(), 42U);
    EXPECT_EQ(f.pass.m_penX, 42);
}

// With a spacing of 2, "abc" takes 3 * 9 = 27 px and fills the row, so the blank opens the next
// one. There its width drops from 10 to 8, as the last part of the test shows by keeping the
// spacing.
TEST(TextScannersTest, BlankStartingARowLosesItsLetterSpacing)
{
    ScanFixture f(27);
    f.font.SetInterval(2);
    f.Append("abc d");
    CExScanAutoLinefeedByLex scanner;
    EXPECT_EQ(f.Run(&scanner), (ScanRows{"abc", " d"}));
    EXPECT_EQ(f.elements[1]->GetWidth(), 9); // spaced in its row
    EXPECT_EQ(f.elements[3]->GetWidth(), 8); // the blank (7 + its 1 px gap) that starts the row
    EXPECT_EQ(f.elements[4]->GetWidth(), 9);

    ScanFixture kept(27);
    kept.font.SetInterval(2);
    // With this paragraph setting the leading blank keeps its spacing: 7 + 1 + 2 = 10.
    kept.pass.m_paragraph.keepLeadingSpacing = 1;
    kept.Append("abc d");
    CExScanAutoLinefeedByLex keeper;
    kept.Run(&keeper);
    EXPECT_EQ(kept.elements[3]->GetWidth(), 10);
}

// "ab" and the blank take 7 + 7 + 8 = 22 px, exactly the row. The c then overflows and is the
// start of the next row.
TEST(TextScannersTest, BlanksAtARowEndCountForJustification)
{
    ScanFixture f(22);
    f.Append("ab cd");
    CExScanAutoLinefeedByLex scanner;
    uint16_t gapsAtBreak = 0;
    for (size_t i = 0; i < f.elements.size(); ++i) {
        f.pass.m_elementMeasured = 0;
        CExTextElement* at = f.elements[i];
        if (scanner.NeedsLineFeed(&f.texter, &f.surface, &at, &f.pass)) {
            // Has to be read at the break, before BeginRow, while the pass still describes the row
            // being closed. If no break came, the value would stay 0 and fail the check below.
            gapsAtBreak = f.pass.m_gapCount;
            EXPECT_EQ(at, f.elements[3]);
            break;
        }
        EXPECT_FALSE(scanner.ScanElement(&f.texter, &f.surface, f.elements[i], &f.pass));
        CountElement(&scanner, f.elements[i], &f.pass, false);
    }
    EXPECT_EQ(gapsAtBreak, 3); // a, b and the blank
    // Leaving the loop without BeginRow keeps the first row's sum in the scanner, with the blank
    // at its end included.
    EXPECT_EQ(scanner.GetRowWidth(), 22U);
}

TEST(TextScannersTest, ClipAndEllipsisRows)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t width;
        const char* text;
        const char* marked;
        int leftover;
    };
    // The dots take 21 px. Back at 35 leaves 14, so a and b stay; middle at 49 leaves 28, shared
    // as ab and ij; front at 49 leaves 28 for ijkl. Clipping at 30 fits four letters in 28 px:
    // with fill the fifth takes the last 2 px, without fill they are reported as leftover.
    const Case cases[] = {
        {"clip, fill on: the cut element ends at the edge", 2, 30, "abcdefgh", "S(f-_)abcdefgh", 0},
        {"clip, fill off: the element is hidden", 0, 30, "abcdefgh", "S(e-_)abcdefgh", 2},
        {"mode 12 clips without fill", 12, 30, "abcdefgh", "S(e-_)abcdefgh", 2},
        {"back", 5, 35, "abcdefgh", "S(c-_)ab...cdefgh", 0},
        {"middle", 4, 49, "abcdefghij", "S(c-h)ab...cdefghij", 0},
        {"front", 3, 49, "abcdef ghijkl", "S(_-h)abcdef gh...ijkl", 0},
        {"fits exactly, clip", 0, 35, "abcde", "abcde", 0},
        {"fits exactly, back", 5, 35, "abcde", "abcde", 0},
        {"fits exactly, middle", 4, 35, "abcde", "abcde", 0},
        {"fits exactly, front", 3, 35, "abcde", "abcde", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(c.width);
        f.Append(c.text);
        std::unique_ptr<CExTextScanner> scanner(CreateTextScanner(false, c.mode, &f.pass));
        f.Run(scanner.get());
        EXPECT_EQ(f.Marked(), c.marked);
        EXPECT_EQ(scanner->GetLeftover(), c.leftover);
        // Rows that were cut report the full usable width, even the unfilled ones, whose
        // characters take only 28 of 30 px. Rows that fit have no generated elements and are left
        // out of this check.
        if (std::string(c.marked) != c.text) {
            EXPECT_EQ(scanner->GetRowWidth(), static_cast<uint32_t>(c.width));
        }
    }
}

TEST(TextScannersTest, ClipWithFillCutsTheOverflowingElement)
{
    ScanFixture f(30);
    f.Append("abcde");
    CExScanEllipsisNormal scanner(true);
    for (size_t i = 0; i < 4; ++i) {
        f.pass.m_elementMeasured = 0;
        EXPECT_FALSE(scanner.ScanElement(&f.texter, &f.surface, f.elements[i], &f.pass));
        CountElement(&scanner, f.elements[i], &f.pass, false);
    }
    f.pass.m_elementMeasured = 0;
    EXPECT_TRUE(scanner.ScanElement(&f.texter, &f.surface, f.elements[4], &f.pass));
    EXPECT_EQ(f.pass.m_width, 2); // 28 + 2 = the usable width
    // The cut row offers no gaps, so later distribution has nothing to spread space over.
    EXPECT_EQ(f.pass.m_gapCount, 0);

    ScanFixture hidden(30);
    hidden.Append("abcde");
    CExScanEllipsisNormal hider(false);
    for (size_t i = 0; i < 4; ++i) {
        hidden.pass.m_elementMeasured = 0;
        // CountElement is left out on purpose of the check below: the leftover of 2 is still
        // right, because the scanner keeps its own row width in ScanElement and does not read it
        // from the pen.
        hider.ScanElement(&hidden.texter, &hidden.surface, hidden.elements[i], &hidden.pass);
    }
    hidden.pass.m_elementMeasured = 0;
    EXPECT_TRUE(hider.ScanElement(&hidden.texter, &hidden.surface, hidden.elements[4], &hidden.pass));
    // Without fill the overflowing element gets no width at all, and the 2 px it could have used
    // go to the leftover.
    EXPECT_EQ(hidden.pass.m_width, 0);
    EXPECT_EQ(hider.GetLeftover(), 30 - 28);
}

TEST(TextScannersTest, ObstaclesOpenASegmentWithAnInterval)
{
    struct Case
    {
        const char* name;
        CGPRect obstacle;
        const char* marked;
        int32_t closedFreeSpace; // of the segment before the obstacle
        uint16_t closedGaps;
    };
    // In the first case b would cover 7 to 14 and hits the obstacle at 10, so the interval runs
    // from 7 to 30, 23 px. In the second, c would cover 14 to 21 and hits 16: the 2 px before the
    // obstacle stay with the closed segment and the interval is 30 - 16 = 14.
    const Case cases[] = {
        {"one gap: the free space goes into the interval", CGPRect(10, 0, 30, 13), "aI23bcd", 0, 1},
        {"two gaps: the free space stays for justification", CGPRect(16, 0, 30, 13), "abI14cd", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(200);
        f.Append("abcd");
        f.pass.m_obstacles.push_back(c.obstacle);
        // Stands in as the row's first segment. The scan has to close it with its free space and
        // gaps and put the new interval in its place.
        CExTextInterval row(0);
        f.pass.m_segment = &row;
        CExScanAutoLinefeed scanner;
        f.Run(&scanner);
        EXPECT_EQ(f.Marked(), c.marked);
        // A start value that no case expects, so a call that leaves it unwritten is noticed.
        int32_t space = -1;
        EXPECT_FALSE(row.GetSegmentStart(space));
        EXPECT_EQ(space, c.closedFreeSpace);
        EXPECT_EQ(row.GetGapCount(), c.closedGaps);
        EXPECT_NE(f.pass.m_segment, &row);
        EXPECT_EQ(f.pass.m_penX,
                  30 + 7 * (f.chars.size() - f.chars.find_first_of(c.marked[1] == 'I' ? "b" : "c")));
    }
}

TEST(TextScannersTest, MultiPageFlowMarksPageChangesAndRowEnds)
{
    ScanFixture f(21);
    ScanPageDouble pages;
    f.pass.m_pageProvider = &pages;
    f.Append("abcdefg");
    // Mode 2 with a provider set gives the multi-page scanner, so the provider must be in the pass
    // before the scanner is made.
    std::unique_ptr<CExTextScanner> scanner(CreateTextScanner(true, 2, &f.pass));
    f.Run(scanner.get());
    // Three characters a column: page changes before d and g, a row end after g.
    EXPECT_EQ(f.Marked(), "abcPdefPgP");
    // One begin, one move for each of the two column changes and one end, in this order. The
    // texter's three columns are "abc", "def" and "g".
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"begin", "move", "move", "end"}));
    auto* header = dynamic_cast<CExTextPositionHeader*>(f.texter.GetFontPacket()->GetNext());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetY(), 0);
    CExTextPosition* second = header->GetNextPosition();
    EXPECT_EQ(second->GetY(), 100);
    EXPECT_EQ(second->GetColumnWidth(), 21);
    EXPECT_EQ(second->GetNextPosition()->GetY(), 200);
    // The positions form a ring: after the two page changes and the row end the next one is the
    // header again. Code that walks them has to stop at the header, not at null.
    EXPECT_EQ(second->GetNextPosition()->GetNextPosition()->GetNextPosition(), header);
}

TEST(TextScannersTest, SkipsHideRangesWhenDrawn)
{
    // The hide range of each skip, stepped over a b c d e.
    struct Case
    {
        const char* name;
        int first; // -1 for none
        int last;
        const char* drawn;
    };
    const Case cases[] = {
        {"to the end of the row", 2, -1, "ab|"},
        {"from the start of the row", -1, 1, "cde"},
        {"the middle", 1, 3, "ae"},
        {"one element", 2, 2, "abde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(100);
        f.Append("abcde");
        CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
        // A skip with no first element hides from the row start, one with no last element hides to
        // the row end. Both ends are included, so 1 to 3 over "abcde" leaves a and e.
        CExTextSkip skip(c.first < 0 ? nullptr : f.elements[c.first],
                         c.last < 0 ? nullptr : f.elements[c.last]);
        // Drawing a skip puts nothing on a surface, hence the null; it only records the range in
        // the draw info for the steps that follow.
        skip.Draw(nullptr, 0, 0, &draw);
        std::string drawn;
        for (size_t i = 0; i < f.elements.size(); ++i) {
            const HideStep step = StepHideRange(&draw, f.elements[i]);
            // Hiding up to the row end stops the walk at the first hidden element, so "ab|" has no
            // c. A range with a last element is stepped over one by one instead, and drawing
            // resumes after it.
            if (step == HideStep::kEndRow) {
                drawn += '|';
                break;
            }
            if (step == HideStep::kDraw)
                drawn += f.chars[i];
        }
        EXPECT_EQ(drawn, c.drawn);
    }
    // A skip the record marks as applied leaves the range alone.
    ScanFixture f(100);
    f.Append("ab");
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    draw.m_skipApplied = 1;
    CExTextSkip skip(f.elements[0], nullptr);
    skip.Draw(nullptr, 0, 0, &draw);
    EXPECT_EQ(draw.m_hideStart, nullptr);
    EXPECT_EQ(draw.m_skipApplied, 1);
}

// Follows one ellipsis through measuring, placing and drawing, as each of the three leaves
// different state in its info record.
TEST(TextScannersTest, EllipsisDrawsDotsAndCountsAsAGap)
{
    ScanFixture f(100);
    CExTextEllipsis ellipsis(21, 13, 3);
    EXPECT_TRUE(ellipsis.HasTrait(kExTraitSpacingItem));
    EXPECT_TRUE(ellipsis.HasTrait(kExTraitGenerated));
    EXPECT_EQ(ellipsis.GetKind(), kExKindEllipsis);
    f.pass.m_elementMeasured = 0;
    ellipsis.Measure(&f.surface, &f.pass);
    EXPECT_EQ(f.pass.m_width, 21);
    EXPECT_EQ(f.pass.m_height, 13);

    CGPFont4Edit drawFont;
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    draw.m_font = &drawFont;
    // Values that differ from what Place should leave, so the checks show that it resets both.
    draw.m_distributionPaused = 1;
    draw.m_runCounter = 4;
    int32_t x = 0;
    int32_t y = 0;
    ellipsis.Place(&f.surface, &draw, x, y);
    EXPECT_EQ(draw.m_distributionPaused, 0);
    EXPECT_EQ(draw.m_runCounter, 0);
    draw.m_rowEllipsis = 1;
    draw.m_fontHeight = 30;
    ellipsis.Draw(&f.surface, 10, 20, &draw);
    // With the row-ellipsis flag set the dots come out twice, first 6 px above the given y and
    // then at y itself.
    EXPECT_EQ(f.surface.output, (std::vector<std::string>{"10,14 ...", "10,20 ..."}));
    // Place lifts the pause and Draw sets it again, so the order of the two matters to the
    // elements that follow.
    EXPECT_EQ(draw.m_distributionPaused, 1);
}

// Pauses measured in a front ellipsis row go on the scanner's mark list, so its backward
// walk gives each back: the elements before a pause count one gap each, those of a paused
// run one gap together (the "..." is one more).
TEST(TextScannersTest, TheBackwardWalkUndoesThePausesItPasses)
{
    struct Case
    {
        const char* name;
        int32_t width;
        const char* text;
        uint16_t gaps;
    };
    // The dots take 21 px, so 49 leaves room for four letters and 63 for six. First case: f and e
    // give 2 gaps, the paused gh 1, the dots 1, in all 4. Second: ghij 4, the paused ef 1, the
    // dots 1, in all 6. Without a pause, four letters and the dots make 5.
    const Case cases[] = {
        {"kept end paused: gh, then f, e", 49, "abcdef[gh", 4},
        {"paused run inside: j i h g, then fe", 63, "abcd[ef]ghij", 6},
        {"no pause", 49, "abcdefgh", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFixture f(c.width);
        f.AppendWithPauses(c.text);
        // Held by pointer so that it can be destroyed while the fixture and its pass live on.
        auto scanner = std::make_unique<CExScanEllipsisFront>(&f.pass);
        f.Run(scanner.get());
        EXPECT_EQ(f.pass.m_gapCount, c.gaps);
        scanner.reset();
        EXPECT_EQ(f.pass.m_markList, nullptr) << "no list outlives its scanner";
        if (const size_t pause = std::string(c.text).find('['); pause != std::string::npos) {
            f.pass.m_elementMeasured = 0;
            // Measuring the pause once more checks that it copes with a pass that has no mark
            // list, now that the scanner is gone.
            f.elements[pause]->Measure(&f.surface, &f.pass);
        }
    }
}

TEST(TextScannersTest, RemoveSkipAfterDeletesOnlyASkip)
{
    ScanFixture f(100);
    f.Append("ab");
    // The second argument is the element the skip goes behind, the next two are the ends of the
    // hidden range. A null last end hides to the end of the row.
    ASSERT_TRUE(InsertSkip(&f.texter, f.elements[0], f.elements[1], nullptr));
    EXPECT_EQ(f.Marked(), "aS(b-_)b");
    RemoveSkipAfter(&f.texter, f.elements[1]); // not a skip after b
    RemoveSkipAfter(&f.texter, f.elements[0]);
    EXPECT_EQ(f.Marked(), "ab");
    // The skip is gone by now and b follows a directly. The call must leave b in place, so
    // removing twice does no harm.
    RemoveSkipAfter(&f.texter, f.elements[0]);
    EXPECT_EQ(f.Marked(), "ab");
    // Without a texter there is nowhere to insert, which is reported as false.
    EXPECT_FALSE(InsertSkip(nullptr, f.elements[0], nullptr, nullptr));
}

// Combines modes 0 to 15 with both row kinds and widths from far below zero to far above the text.
// The text mixes ordinary letters, double blanks, a tab and a character as wide as 5000 px.
TEST(TextScannersTest, EveryModeSurvivesHostileWidths)
{
    ScanPageDouble pages;
    for (int mode = 0; mode < 16; ++mode) {
        for (const int32_t width : {0, -1, -100000, 1, 35, 5000}) {
            for (const bool singleLine : {false, true}) {
                SCOPED_TRACE(std::to_string(mode) + " at " + std::to_string(width));
                ScanFixture f(width);
                f.surface.widths["W"] = 5000;
                // Mode 2 gets pages for positive widths only; for the others it has to work as a
                // clip scanner.
                f.pass.m_pageProvider = mode == 2 && width > 0 ? &pages : nullptr;
                f.Append("aW bcW  defghijW\tk");
                std::unique_ptr<CExTextScanner> scanner(
                    CreateTextScanner(singleLine, static_cast<uint8_t>(mode), &f.pass));
                ASSERT_NE(scanner, nullptr);
                const ScanRows rows = f.Run(scanner.get());
                std::string joined;
                for (const std::string& row : rows)
                    joined += row;
                // Moving words between rows must neither lose nor repeat a character, so the rows
                // joined together give the text back unchanged.
                EXPECT_EQ(joined, f.chars);
            }
        }
    }
}
