/*
 * Checks the pages, sheet, tool and chat tab painters, then the outbar's background and separator
 * painters, mostly by comparing the drawing calls they make, written out as text, with expected
 * strings. DrawTab runs a tab painter over a fresh SpySurface and hands back its calls; the layout
 * tests instead pass sizes and rects that the painter changes in place. Where an answer depends on
 * the owner, a PainterTestWidget supplies the direction, the index and, through its parent, the
 * number of seats. Positions 0 to 3 put the separator at the tab's right, bottom, left and top
 * edge.
 */
#include <climits>
#include <memory>
#include <string>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/painters/CLQBackgroundPainterDefaultChat.h"
#include "painter/painters/CLQBackgroundPainterDefaultOutbar.h"
#include "painter/painters/CLQBackgroundPainterDefaultSheet.h"
#include "painter/painters/CLQBackgroundPainterDefaultTabPages.h"
#include "painter/painters/CLQBackgroundPainterDefaultTool.h"
#include "painter/painters/CLQSeparatorPainterDefaultOutbar.h"
#include "painter/support/PainterTestWidget.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The spy's text for a tab's default brush, joined to the end of the expected FillRect calls. Its
// FFFF00FF is the colour that GetNormalBrush reports for an untouched tab.
const std::string kMagentaFill = "brush(1,0,FFFF00FF,FF000000)";

// The look numbers exist only in this file, so that tests can loop from 1 to 4. Anything but 1, 2
// or 3 gives the chat look, so a loop running past 4 would repeat chat tabs without an error.
std::unique_ptr<CLQTabPagesPainterBase> MakeTabLook(int look, uint8_t position)
{
    switch (look) {
    case 1:
        return std::make_unique<CLQBackgroundPainterDefaultTabPages>(position);
    case 2:
        return std::make_unique<CLQBackgroundPainterDefaultSheet>(position);
    case 3:
        return std::make_unique<CLQBackgroundPainterDefaultTool>(position);
    default:
        return std::make_unique<CLQBackgroundPainterDefaultChat>(position);
    }
}

// The context carries no widget, so a painter drawn this way can't learn its place in a strip;
// tests about neighbours build their own context. The calls are returned by value because the spy
// ends with this function.
Calls DrawTab(CLQTabPagesPainterBase& tab, const CGPRect& rect, uint8_t selected = 0)
{
    WidgetStateRecord state;
    state.selected = selected;
    PainterContext context{0, nullptr, &state, nullptr, nullptr};
    SpySurface spy;
    tab.Draw(&spy, &rect, &context);
    return spy.calls;
}

TEST(CLQTabPagesPainterBaseTest, DefaultsAndTheBackgroundSlots)
{
    CLQBackgroundPainterDefaultTabPages tab(2);
    EXPECT_EQ(tab.GetKind(), 1001);
    EXPECT_EQ(tab.GetPosition(), 2);
    EXPECT_EQ(tab.GetDraw(), 1);
    EXPECT_EQ(tab.GetFlag(), 1);
    EXPECT_TRUE(tab.GetUseGridding());
    EXPECT_EQ(tab.GetLineColor(), 0u);
    EXPECT_FALSE(tab.IsOpaque(nullptr));
    // The cast picks the adjuster base inside the painter, whose address may differ from that of
    // the painter itself.
    EXPECT_EQ(tab.GetArrangeAdjuster(), static_cast<IGPArrangeAdjuster*>(&tab));
    ASSERT_NE(tab.GetNormalBrush(), nullptr);
    EXPECT_EQ(tab.GetNormalBrush()->GetColor(), 0xFFFF00FFu);
    // SetOpaque changes the value GetDraw reports, and SetUseGridding below does the same for
    // GetFlag: each starts at 1 and goes to 0.
    tab.SetOpaque(false);
    EXPECT_EQ(tab.GetDraw(), 0);
    tab.SetUseGridding(false);
    EXPECT_EQ(tab.GetFlag(), 0);
    tab.SetBrushStyle(nullptr);
    // Must be read before the next GetNormalBrush call, which makes a new style and would hide the
    // null.
    EXPECT_EQ(tab.GetBrushStyle(), nullptr);
    // Made again on demand.
    ASSERT_NE(tab.GetNormalBrush(), nullptr);
    EXPECT_NE(tab.GetBrushStyle(), nullptr);
}

TEST(CLQTabPagesPainterBaseTest, ShrinkForLineTakesThePixelOfTheSeparator)
{
    for (uint8_t position : {0, 1, 2, 3, 4, 255}) {
        SCOPED_TRACE(int{position});
        CLQBackgroundPainterDefaultTabPages tab(position);
        CGPRect rect(0, 0, 10, 10);
        // Starts with the opposite of the expected answer for positions 0, 1 and 2, so a
        // ShrinkForLine that left the flag alone would fail there.
        bool vertical = position == 1;
        tab.ShrinkForLine(0, &rect, &vertical, 0, 0);
        // Positions 0 and 2 have an upright separator, which takes a pixel of width; the rest, 4
        // and 255 included, are treated like 1 and 3 and lose a pixel of height.
        const bool expectVertical = position == 0 || position == 2;
        EXPECT_EQ(vertical, expectVertical);
        EXPECT_EQ(rect, expectVertical ? CGPRect(0, 0, 9, 10) : CGPRect(0, 0, 10, 9));
    }
}

TEST(CLQTabPagesPainterBaseTest, TheSeparatorLineLiesOnThePagesSide)
{
    // The painter's own position stays 1 throughout; the side follows the position passed to
    // DrawSeparatorLine.
    CLQBackgroundPainterDefaultTabPages tab(1);
    tab.SetLineOffset(2);
    const CGPRect rect(10, 20, 40, 30);
    // The offset of 2 moves only the start of the line, and the end goes one past the rect. At
    // position 0 the line stands at x 40 and runs from 20 + 2 = 22 to 30 + 1 = 31. Position 7
    // falls back to the bottom edge, as for 1.
    const struct
    {
        uint8_t position;
        const char* line;
    } kCases[] = {
        {0, "DrawLine 40,22,40,31,pen(1,1,0,FF00FF00)"}, {1, "DrawLine 12,30,41,30,pen(1,1,0,FF00FF00)"},
        {2, "DrawLine 10,22,10,31,pen(1,1,0,FF00FF00)"}, {3, "DrawLine 12,20,41,20,pen(1,1,0,FF00FF00)"},
        {7, "DrawLine 12,30,41,30,pen(1,1,0,FF00FF00)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(int{c.position});
        SpySurface spy;
        tab.DrawSeparatorLine(&spy, &rect, c.position, 0xFF00FF00);
        EXPECT_EQ(spy.calls, (Calls{c.line}));
    }
}

TEST(CLQTabPagesPainterBaseTest, TheDrawByteSilencesAllButTheChatTabs)
{
    for (int look = 1; look <= 4; ++look) {
        SCOPED_TRACE(look);
        auto tab = MakeTabLook(look, 1);
        tab->SetDraw(0);
        const Calls calls = DrawTab(*tab, CGPRect(0, 0, 60, 20));
        // One comparison covers both outcomes: looks 1 to 3 must record nothing, and a chat tab
        // that fell silent would fail as well.
        EXPECT_EQ(calls.empty(), look != 4);
    }
}

// Every look at every position: the clip of its outline, the styled fill, the outline one
// pixel in and the separator line (the tool tabs have no outline).
TEST(CLQTabPagesPainterBaseTest, EachLookDrawsItsShapeAtEachPosition)
{
    for (int look = 1; look <= 4; ++look) {
        for (uint8_t position = 0; position <= 4; ++position) {
            SCOPED_TRACE(testing::Message() << "look " << look << ", position " << int{position});
            auto tab = MakeTabLook(look, position);
            // A colour other than the default 0, so that the pens below can be told from those of
            // a tab whose line colour was never set.
            tab->SetLineColor(0xFF112233);
            const Calls calls = DrawTab(*tab, CGPRect(0, 0, 60, 20));
            if (look == 3) {
                ASSERT_EQ(calls.size(), 2u);
                EXPECT_EQ(calls[0].rfind("FillRect ", 0), 0u);
                EXPECT_EQ(calls[1].rfind("DrawLine ", 0), 0u);
                continue;
            }
            ASSERT_EQ(calls.size(), 5u);
            EXPECT_EQ(calls[0].rfind("BeginClipPath {1: ", 0), 0u);
            // The chat path must hold an entry tagged 3, which carries the three points of its
            // rounded corner; the pages and sheet paths are asked for an entry tagged 2, which
            // carries one point.
            EXPECT_NE(calls[0].find(look == 4 ? "; 3: " : "; 2: "), std::string::npos);
            EXPECT_EQ(calls[1].rfind("FillRect ", 0), 0u);
            EXPECT_NE(calls[1].find(kMagentaFill), std::string::npos);
            // The clip ends before the outline is drawn, so it shapes the fill and doesn't cut the
            // outline.
            EXPECT_EQ(calls[2].rfind("EndClip ", 0), 0u);
            EXPECT_EQ(calls[3].rfind("DrawPath {1: ", 0), 0u);
            EXPECT_NE(calls[3].find("pen(1,1,0,FF112233)"), std::string::npos);
            EXPECT_EQ(calls[4].rfind("DrawLine ", 0), 0u);
            EXPECT_NE(calls[4].find("FF112233"), std::string::npos);
        }
    }
}

TEST(CLQTabPagesPainterBaseTest, PlainTabsOnTopAndOnTheLeft)
{
    CLQBackgroundPainterDefaultTabPages top(1);
    top.SetLineColor(0xFF112233);
    // The height of 20 sets the slants: the left side leans over 20 pixels, from (0,20) to (20,0),
    // and the right over half of that, from (50,0) to (60,20). The outline is worked out for a
    // height of 19, so its left slant ends at x 19, and the separator lies on that same row 19.
    EXPECT_EQ(DrawTab(top, CGPRect(0, 0, 60, 20)),
              (Calls{"BeginClipPath {1: (0,20); 2: (20,0); 2: (50,0); 2: (60,20); 2: (0,20)},1",
                     "FillRect 0,0,60,20," + kMagentaFill, "EndClip @100",
                     "DrawPath {1: (0,19); 2: (19,0); 2: (50,0); 2: (60,19); 2: (0,19)},pen(1,1,0,FF112233)",
                     "DrawLine 0,19,61,19,pen(1,1,0,FF112233)"}));
    // On the left a tab 20 wide and 60 high slants by its width at the top and bottom.
    CLQBackgroundPainterDefaultTabPages left(0);
    // The long slant of 20 is at the bottom, from y 60 to 40, and the short one of 10 at the top.
    // No line colour was set, so both pens show 0.
    EXPECT_EQ(DrawTab(left, CGPRect(0, 0, 20, 60)),
              (Calls{"BeginClipPath {1: (20,60); 2: (0,40); 2: (0,10); 2: (20,0); 2: (20,60)},1",
                     "FillRect 0,0,20,60," + kMagentaFill, "EndClip @100",
                     "DrawPath {1: (20,59); 2: (0,39); 2: (0,10); 2: (20,0); 2: (20,59)},pen(1,1,0,00000000)",
                     "DrawLine 20,0,20,60,pen(1,1,0,00000000)"}));
}

TEST(CLQTabPagesPainterBaseTest, ChatTabsRoundTheirCornerTowardThePages)
{
    CLQBackgroundPainterDefaultChat left(0);
    // The curve starts one tab width above the bottom, at 30 - 20 = 10. The outline is a pixel
    // narrower, so its curve starts at 30 - 19 = 11. The two upper left points, (2,0) and (0,2),
    // cut that corner by 2 pixels.
    EXPECT_EQ(DrawTab(left, CGPRect(0, 0, 20, 30)),
              (Calls{"BeginClipPath {1: (20,0); 2: (2,0); 2: (0,2); 2: (0,10); 3: (0,19) (18,30) (20,30); "
                     "2: (20,0)},1",
                     "FillRect 0,0,20,30," + kMagentaFill, "EndClip @100",
                     "DrawPath {1: (19,0); 2: (2,0); 2: (0,2); 2: (0,11); 3: (0,19) (18,30) (19,30); "
                     "2: (19,0)},pen(1,1,0,00000000)",
                     "DrawLine 19,0,19,31,pen(1,1,0,00000000)"}));
}

TEST(CLQTabPagesPainterBaseTest, ASelectedTabDrawsItsSeparatorInTheBrushColour)
{
    CLQBackgroundPainterDefaultTabPages top(1);
    top.SetLineColor(0xFF112233);
    const Calls calls = DrawTab(top, CGPRect(0, 0, 60, 20), 1);
    ASSERT_EQ(calls.size(), 5u);
    // The line colour 0xFF112233 is set but not used here: the separator takes the fill's colour,
    // so no edge shows between the selected tab and its page.
    EXPECT_EQ(calls[4], "DrawLine 0,19,61,19,pen(1,1,0,FFFF00FF)");
}

TEST(CLQTabPagesPainterBaseTest, ASelectedToolTabIsOutlinedInItsBrushColour)
{
    CLQBackgroundPainterDefaultTool top(1);
    // A selected tool tab fills its whole rect and gets lines on the left, top and right; the
    // bottom, where the pages lie for position 1, stays open.
    EXPECT_EQ(DrawTab(top, CGPRect(0, 0, 60, 20), 1),
              (Calls{"FillRect 0,0,60,20," + kMagentaFill, "DrawLine 0,20,0,0,pen(1,1,0,FFFF00FF)",
                     "DrawLine 0,0,60,0,pen(1,1,0,FFFF00FF)", "DrawLine 59,0,59,20,pen(1,1,0,FFFF00FF)"}));
    CLQBackgroundPainterDefaultTool bottom(3);
    bottom.SetLineColor(0xFF445566);
    // Unselected, the tab gives up one pixel of height, so the fill stops at 19, and has a single
    // line in its own line colour. For position 3 that line is at the top.
    EXPECT_EQ(DrawTab(bottom, CGPRect(0, 0, 60, 20)),
              (Calls{"FillRect 0,0,60,19," + kMagentaFill, "DrawLine 0,0,61,0,pen(1,1,0,FF445566)"}));
}

TEST(CLQTabPagesPainterBaseTest, ToolTabsAddSixAlongTheStrip)
{
    const struct
    {
        uint8_t position;
        int32_t width, height;
        CGPRect item;
    } kCases[] = {
        {0, 40, 26, CGPRect(0, 3, 40, 17)},
        {1, 46, 20, CGPRect(3, 0, 37, 20)},
        {2, 40, 26, CGPRect(0, 3, 40, 17)},
        {3, 46, 20, CGPRect(3, 0, 37, 20)},
    };
    // The size and the rect are checked from the same 40 x 20 start. At position 1 the width
    // becomes 40 + 6 = 46, while the item rect loses 3 at each end and runs from 3 to 37.
    // Positions 0 and 2 do the same with the height.
    for (const auto& c : kCases) {
        SCOPED_TRACE(int{c.position});
        CLQBackgroundPainterDefaultTool tool(c.position);
        int32_t width = 40, height = 20;
        tool.AdjustPreferredSize(nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        CGPRect rect(0, 0, 40, 20);
        tool.AdjustItemRect(nullptr, 1, &rect);
        EXPECT_EQ(rect, c.item);
    }
}

TEST(CLQTabPagesPainterBaseTest, PlainAndChatTabsMakeRoomForTheirSlants)
{
    CLQBackgroundPainterDefaultTabPages top(1);
    CGPRect item(0, 0, 50, 20);
    // Not a value the method could leave as its answer, so it shows that the out value is written.
    int32_t added = -1;
    // The added 30 is the left slant of 20 plus the right one of 10, at a height of 20: 50 + 30 =
    // 80. AdjustItemRect with 1 takes the slants off again, and 20 to 70 is the 50 asked for; with
    // 0 it leaves this look's rect alone.
    top.AdjustItemSizes(nullptr, nullptr, 50, 20, &item, &added);
    EXPECT_EQ(item, CGPRect(0, 0, 80, 20));
    EXPECT_EQ(added, 30);
    CGPRect rect(0, 0, 80, 20);
    top.AdjustItemRect(nullptr, 0, &rect);
    EXPECT_EQ(rect, CGPRect(0, 0, 80, 20));
    top.AdjustItemRect(nullptr, 1, &rect);
    EXPECT_EQ(rect, CGPRect(20, 0, 70, 20));

    CLQBackgroundPainterDefaultChat left(0);
    item = CGPRect(0, 0, 30, 20);
    left.AdjustItemSizes(nullptr, nullptr, 30, 20, &item, &added);
    EXPECT_EQ(item, CGPRect(0, 0, 30, 38));
    EXPECT_EQ(added, 18);
    rect = CGPRect(0, 0, 30, 38);
    // Unlike the plain tab, the chat tab takes its extra length off with 0 as well: 38 - 18 = 20.
    left.AdjustItemRect(nullptr, 0, &rect);
    EXPECT_EQ(rect, CGPRect(0, 0, 30, 20));
}

TEST(CLQTabPagesPainterBaseTest, SheetTabsReserveTheirOverlapsByPlace)
{
    // The tabs below keep a plain pointer to this strip as their parent, so it has to outlive
    // them. With three seats, index 2 is the last place.
    auto strip = MakePainterTestWidget(0);
    strip->m_seatCount = 3;
    const struct
    {
        const char* name;
        int32_t index;
        int32_t width;
        CGPRect item;
    } kCases[] = {
        {"first", 0, 111, CGPRect(8, 0, 97, 20)},
        {"middle", 1, 108, CGPRect(4, 0, 97, 20)},
        {"last", 2, 111, CGPRect(4, 0, 93, 20)},
        {"no place", -1, 108, CGPRect(4, 0, 97, 20)},
    };
    // The end tabs ask for 11 more and the others for 8. The first tab's item loses 8 on the left
    // and 3 on the right, the last one's 4 and 7. A tab with index -1 is measured like one in the
    // middle.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto tab = MakePainterTestWidget(0, c.index, strip.Get());
        CLQBackgroundPainterDefaultSheet sheet(1);
        int32_t width = 100, height = 20;
        sheet.AdjustPreferredSize(tab.Get(), nullptr, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 20);
        CGPRect rect(0, 0, 100, 20);
        sheet.AdjustItemRect(tab.Get(), 1, &rect);
        EXPECT_EQ(rect, c.item);
    }
}

TEST(CLQTabPagesPainterBaseTest, SheetTabsOverlapTheirNeighbours)
{
    auto strip = MakePainterTestWidget(0);
    strip->m_seatCount = 3;
    // A side without a neighbour gets no overlap: the first tab starts at x 0, and the last ends
    // at 101, its width plus the extra pixel. The middle one runs from -3 to 100 + 3 + 1 = 104.
    const struct
    {
        const char* name;
        int32_t index;
        const char* clip;
    } kCases[] = {
        // 0.191 of 20 is 3: the fill reaches 3 past each neighbour's edge, one pixel more at
        // the right and bottom.
        {"first", 0, "BeginClipPath {1: (0,21); 2: (21,0); 2: (93,0); 2: (104,21); 2: (0,21)},1"},
        {"middle", 1, "BeginClipPath {1: (-3,21); 2: (18,0); 2: (93,0); 2: (104,21); 2: (-3,21)},1"},
        {"last", 2, "BeginClipPath {1: (-3,21); 2: (18,0); 2: (90,0); 2: (101,21); 2: (-3,21)},1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto tab = MakePainterTestWidget(0, c.index, strip.Get());
        CLQBackgroundPainterDefaultSheet sheet(1);
        WidgetStateRecord state;
        // Draw finds the neighbours through this widget, by its index and its parent's seat count,
        // which is why DrawTab can't serve here.
        PainterContext context{0, tab.Get(), &state, nullptr, nullptr};
        SpySurface spy;
        const CGPRect rect(0, 0, 100, 20);
        sheet.Draw(&spy, &rect, &context);
        ASSERT_FALSE(spy.calls.empty());
        EXPECT_EQ(spy.calls[0], c.clip);
    }
}

TEST(CLQBackgroundPainterDefaultOutbarTest, FillsWithItsStyleAndKeepsItsLength)
{
    CLQBackgroundPainterDefaultOutbar bar;
    EXPECT_STREQ(bar.GetTypeName(), "");
    EXPECT_EQ(bar.GetArrangeAdjuster(), static_cast<IGPArrangeAdjuster*>(&bar));
    int32_t width = 20, height = 20;
    // The bar's thickness becomes 31 whether 20 or 10 comes in, and the other measure is kept.
    // Direction 0 changes the width and 1 the height; the bar starts out behaving like 0.
    bar.AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 31);
    EXPECT_EQ(height, 20);
    width = 40;
    bar.SetDirection(1);
    bar.AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 31);
    auto vertical = MakePainterTestWidget(1);
    auto horizontal = MakePainterTestWidget(0);
    // From here the direction comes from the widget passed in, so one painter answers differently
    // for the two owners.
    bar.SetDirection(CLQBackgroundPainterDefaultOutbar::kDirectionOfWidget);
    width = height = 10;
    bar.AdjustPreferredSize(vertical.Get(), nullptr, &width, &height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 31);
    // The width is still 10 from the call before, which changed only the height.
    bar.AdjustPreferredSize(horizontal.Get(), nullptr, &width, &height);
    EXPECT_EQ(width, 31);

    SpySurface spy;
    const CGPRect rect(0, 0, 30, 40);
    // Drawing works without a context. Only the start of the call is compared, which leaves the
    // brush open.
    bar.Draw(&spy, &rect, nullptr);
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].rfind("FillRect 0,0,30,40,", 0), 0u);
}

TEST(CLQSeparatorPainterDefaultOutbarTest, TwoColourFillByDirectionAndAGripAtTheCentre)
{
    CLQSeparatorPainterDefaultOutbar separator;
    EXPECT_STREQ(separator.GetTypeName(), "");
    EXPECT_EQ(separator.GetKind(), 1007);
    EXPECT_EQ(separator.GetLightColor(), 0xFFD1A68Bu);
    EXPECT_EQ(separator.GetDarkColor(), 0xFF56311Bu);
    for (uint8_t direction : {0, 1}) {
        SCOPED_TRACE(int{direction});
        auto widget = MakePainterTestWidget(direction);
        PainterContext context{0, widget.Get(), nullptr, nullptr, nullptr};
        SpySurface spy;
        const CGPRect rect(0, 0, 100, 6);
        separator.Draw(&spy, &rect, &context);
        // One fill and 52 pixels: 13 grip marks of four pixels each, two dark and then two light.
        ASSERT_EQ(spy.calls.size(), 53u);
        // The gradient brush carries the negated flag: 0 for a horizontal owner.
        EXPECT_EQ(spy.calls[0], direction == 0 ? "FillRect 0,0,100,6,brush(2,0,FFD1A68B,FF56311B)"
                                               : "FillRect 0,0,100,6,brush(2,1,FFD1A68B,FF56311B)");
        // The marks are 4 pixels apart, so the last light pixel lies at 27 + 12 * 4 = 75 and the
        // grip spans 25 to 75, around the centre of the 100 wide rect. On the same rect the
        // owner's direction changes the brush but not these checked pixels.
        EXPECT_EQ(spy.calls[1], "SetPixel 25,2,FF56311B");
        EXPECT_EQ(spy.calls[2], "SetPixel 26,2,FF56311B");
        EXPECT_EQ(spy.calls[3], "SetPixel 26,3,FFD1A68B");
        EXPECT_EQ(spy.calls[4], "SetPixel 27,3,FFD1A68B");
        EXPECT_EQ(spy.calls[52], "SetPixel 75,3,FFD1A68B");
    }
}

} // namespace
