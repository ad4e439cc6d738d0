/*
 * Checks the records that carry state through a texter's passes: CEtCalcInfo while rows are
 * measured and CEtDrawInfo while they are drawn. The cases set the records' public fields by hand,
 * call the methods a pass would call and read the fields back, so no text is laid out. Where a
 * case does not need the font, texter, surface or painter, null stands in its place. Helper states
 * such as tabs or the ellipsis measurer come from the record's getters and belong to it, so their
 * pointers are good only while the record lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/CExEllipsisMeasurer.h"
#include "gui/richtext/states/CExLineNumbering.h"
#include "gui/richtext/states/CExParagraphFrames.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenParents.h"
#include "gui/richtext/states/OpenshutState.h"
#include "gui/richtext/support/PassDoubles.h"

TEST(CEtCalcInfoTest, NewRecordTakesItsArguments)
{
    CExTexter texter(false, true, '&');
    CGPFont4Edit font;
    // 300 is the width offered; the right margin set below comes off it, so UsableWidth gives 300
    // - 20 = 280.
    CEtCalcInfo pass(&font, true, nullptr, 300, &texter, true, false);
    pass.m_availableHeight = CEtCalcInfo::kUnlimitedHeight;
    pass.m_rightMargin = 20;
    EXPECT_EQ(pass.m_availableHeight, 0xffffffffU);
    EXPECT_EQ(pass.UsableWidth(), 280U);
    EXPECT_EQ(pass.m_font, &font);
    EXPECT_EQ(pass.m_remeasure, 1);
    EXPECT_EQ(pass.m_prefixActive, 1);
    EXPECT_EQ(pass.m_showReturnMarks, texter.GetShowReturnMarks() ? 1 : 0);
    EXPECT_EQ(pass.m_anchor, texter.GetTerminator());
    EXPECT_EQ(pass.m_placer, nullptr);
}

// An open word has letters counted but no end reached yet. Closing adds it to the finished words:
// with 3 open letters 4 becomes 5, with none it stays 4.
TEST(CEtCalcInfoTest, CountersCountTheOpenWord)
{
    struct Case
    {
        const char* name;
        int16_t openLetters;
        uint16_t words;
    };
    for (const Case& c : {Case{"row ends inside a word", 3, 5}, Case{"row ends between words", 0, 4}}) {
        SCOPED_TRACE(c.name);
        CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
        pass.m_gapCount = 6;
        pass.m_wordCount = 4;
        pass.m_openLetters = c.openLetters;
        // A value neither counter reaches here, so an output left unwritten shows.
        uint16_t gaps = 0xbeef;
        uint16_t words = 0xbeef;
        pass.CloseCounters(&gaps, &words);
        EXPECT_EQ(gaps, 6);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(pass.m_gapCount, 0);
        EXPECT_EQ(pass.m_wordCount, 0);
        EXPECT_EQ(pass.m_openLetters, 0);

        // CloseCounters zeroed these, so they are set again for CloseOpenWord, which returns the
        // word total alone.
        pass.m_wordCount = 4;
        pass.m_openLetters = c.openLetters;
        EXPECT_EQ(pass.CloseOpenWord(), c.words);
        EXPECT_EQ(pass.m_openLetters, 0);
    }
}

TEST(CEtCalcInfoTest, ResetsClearRowsAndElements)
{
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    pass.m_penY = 40;
    pass.m_gapCount = 3;
    pass.m_tabRunWidth = 12;
    pass.m_rowIndex = 2;
    pass.m_rowElementCount = 9;
    pass.m_penX = 17;
    pass.Report(1, 2, 3, 4, 5);
    pass.m_elementMeasured = 1;
    pass.ResetRowCounters();
    pass.ResetElementMetrics();
    // The values set above are all positive, so a single field left uncleared makes the sum
    // non-zero.
    EXPECT_EQ(pass.m_penY + pass.m_gapCount + pass.m_tabRunWidth + pass.m_rowIndex + pass.m_rowElementCount,
              0);
    // Neither reset moves the horizontal pen; code that starts a new row has to place it itself.
    EXPECT_EQ(pass.m_penX, 17);
    EXPECT_EQ(pass.m_width + pass.m_height + pass.m_descent + pass.m_raise + pass.m_lower, 0);
    EXPECT_EQ(pass.m_elementMeasured, 0);
}

TEST(CEtCalcInfoTest, ParagraphTabComesFromTheHeader)
{
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    CExTextRowHeaderRichEx header;
    header.SetTab(30, CExTabState::kRight, 2);
    pass.BeginParagraph(&header, false);
    CExTabState* tabs = pass.GetTabState();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetWidth(), 30);
    EXPECT_EQ(tabs->GetMode(), CExTabState::kRight);
    EXPECT_EQ(tabs->GetStyle(), 2);
    EXPECT_TRUE(tabs->HasParagraphSetting());
    // A null header drops the paragraph's setting but not the tab state object, so the pointer
    // fetched earlier can still be asked.
    pass.BeginParagraph(nullptr, false);
    EXPECT_FALSE(tabs->HasParagraphSetting());
}

TEST(CEtCalcInfoTest, EllipsisSizeFollowsFontChanges)
{
    PassSurface surface;
    CGPFont4Edit font;
    CEtCalcInfo pass(&font, false, nullptr, 100, nullptr, false, false);
    CExEllipsisMeasurer* ellipsis = pass.GetEllipsisMeasurer();
    ASSERT_NE(ellipsis, nullptr);
    CExTextWord word("a", 1);
    // The raised flag makes the next visible element measure the ellipsis again, and that call
    // lowers the flag.
    pass.m_fontChanged = 1;
    pass.AfterVisibleElement(&surface, &word);
    EXPECT_EQ(ellipsis->GetSize().width, 21);
    EXPECT_EQ(pass.m_fontChanged, 0);
    // With the flag down the stored size is kept; the log is emptied first so that any new
    // measuring would show.
    surface.measured.clear();
    pass.AfterVisibleElement(&surface, &word);
    EXPECT_TRUE(surface.measured.empty());
    // The end of the row adds one ellipsis entry; the 13 passed last comes back as its height.
    pass.EndOfRow(nullptr, nullptr, &surface, 0, 10, 13);
    EXPECT_EQ(ellipsis->GetEntryCount(), 1U);
    EXPECT_EQ(ellipsis->GetEntry(0).height, 13);
}

// Every state made, then the record goes: LeakSanitizer reports anything left behind.
TEST(CEtCalcInfoTest, DestroysEveryStateItMade)
{
    // The record is handed only a pointer, so the settings are declared first and outlive it.
    CExParagraphFormat settings;
    auto pass = std::make_unique<CEtCalcInfo>(nullptr, false, nullptr, 100, nullptr, false, false);
    pass->SetNumberSettings(&settings);
    EXPECT_NE(pass->GetAttributeStacks(), nullptr);
    EXPECT_NE(pass->GetBlockState(), nullptr);
    EXPECT_NE(pass->GetOpenshutState(), nullptr);
    EXPECT_NE(pass->GetTabState(), nullptr);
    EXPECT_NE(pass->GetPasswordStack(), nullptr);
    EXPECT_NE(pass->GetOpenParents(), nullptr);
    EXPECT_NE(pass->GetPlacementQueue(), nullptr);
    EXPECT_NE(pass->GetLineNumbering(), nullptr);
    EXPECT_NE(pass->GetEllipsisMeasurer(), nullptr);
    EXPECT_NE(pass->GetParagraphFrames(), nullptr);
    // A second request returns the same object, so what is set on a state is still there when it
    // is next fetched.
    EXPECT_EQ(pass->GetTabState(), pass->GetTabState());
    pass->GetTabState()->SetParagraphTab(20, 0, 0);
    pass.reset();

    auto draw = std::make_unique<CEtDrawInfo>(CGPRect(0, 0, 10, 10), nullptr, nullptr, nullptr, 0, 0);
    EXPECT_NE(draw->GetAttributeStacks(), nullptr);
    EXPECT_NE(draw->GetOpenshutState(), nullptr);
    draw.reset();
}

TEST(CEtDrawInfoTest, NewRecordStartsPlain)
{
    PiecePainter painter;
    const CEtDrawInfo draw(CGPRect(5, 0, 105, 50), &painter, nullptr, nullptr, 2, 1);
    EXPECT_EQ(draw.m_scale, 1.0F);
    EXPECT_EQ(draw.m_horizontalStretch, 1.0F);
    EXPECT_EQ(draw.m_verticalStretch, 1.0F);
    EXPECT_EQ(draw.m_defaultHorizontalAlign, 2);
    EXPECT_EQ(draw.m_defaultVerticalAlign, 1);
    EXPECT_EQ(draw.m_painter, &painter);
    // Right minus left, 105 - 5, not the right edge.
    EXPECT_EQ(draw.DrawAreaWidth(), 100);
    EXPECT_FALSE(draw.IsHidden());
}

TEST(CEtDrawInfoTest, HideRangeLivesUntilItsRowPass)
{
    CExTextWord head("a", 1);
    CExTextWord tail("b", 1);
    {
        SCOPED_TRACE("new record");
        CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
        // An end without a start counts as hiding already under way, up to tail.
        draw.m_hideEnd = &tail;
        EXPECT_TRUE(draw.IsHidden());
        draw.ResetHideRangeAtRow();
        EXPECT_EQ(draw.m_hideEnd, nullptr);
        EXPECT_FALSE(draw.IsHidden());
    }
    {
        SCOPED_TRACE("skip armed at the head");
        CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
        draw.m_hideStart = &head;
        // A new record clears its range at the first row reset, as above. With the flag at 0 the
        // range survives one reset, so it still holds for the coming row, and goes at the second.
        draw.m_clearRangeAtRow = 0;
        EXPECT_TRUE(draw.IsTailStart(&head));
        EXPECT_FALSE(draw.IsTailStart(&tail));
        draw.ResetHideRangeAtRow();
        EXPECT_EQ(draw.m_hideStart, &head);
        draw.ResetHideRangeAtRow();
        EXPECT_EQ(draw.m_hideStart, nullptr);
    }
}

TEST(CEtDrawInfoTest, HideRangeEndsClearOnlyTheirElement)
{
    CExTextWord a("a", 1);
    CExTextWord b("b", 1);
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    draw.m_hideStart = &a;
    draw.m_hideEnd = &b;
    // Each call clears its end of the range only if given the very element stored there, so the
    // swapped elements change nothing.
    draw.ClearHideStartIf(&b);
    draw.ClearHideEndIf(&a);
    EXPECT_EQ(draw.m_hideStart, &a);
    EXPECT_EQ(draw.m_hideEnd, &b);
    draw.ClearHideStartIf(&a);
    EXPECT_TRUE(draw.IsHidden()); // no start, an end
    draw.ClearHideEndIf(&b);
    EXPECT_FALSE(draw.IsHidden());
    // Hides although both ends of the range are null by now.
    draw.m_hideAll = 1;
    EXPECT_TRUE(draw.IsHidden());
}

TEST(CEtDrawInfoTest, BulletCountersClear)
{
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    draw.m_bulletLevel = 3;
    draw.m_bulletCounters[0] = 1;
    // A slot far above the current level 3 is filled too, to show that clearing does not stop at
    // that level.
    draw.m_bulletCounters[255] = 9;
    draw.ClearBulletCounters();
    EXPECT_EQ(draw.m_bulletLevel, 0);
    EXPECT_EQ(draw.m_bulletCounters[0] + draw.m_bulletCounters[255], 0);
}

TEST(CEtDrawInfoTest, PiecesNeedAPainter)
{
    SpySurface surface;
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    // Without a painter the call draws nothing on the surface either.
    draw.PaintPieceOnBaseline(&surface, CGPRect(0, 0, 5, 5), "enter");
    EXPECT_TRUE(surface.calls.empty());
    PiecePainter painter;
    draw.m_painter = &painter;
    // This descent reaches the painter as the baseline, while the rectangle passes through
    // unchanged.
    draw.m_fontDescent = 3;
    draw.PaintPieceOnBaseline(&surface, CGPRect(0, 0, 5, 5), "enter");
    EXPECT_EQ(painter.pieces, (std::vector<std::string>{"enter (0,0,5,5) baseline=3"}));
}
