/*
 * Lays out small texts that hold a block, the stretch between a begin mark and an end mark, and
 * checks which rectangle the layout gives the block's seat. The layout request carries a
 * BlockPlacer, which writes what the layout reports as strings, so the expected lists fix
 * coordinates and order together. Each layout starts a new log, so a test may change the block and
 * lay the same text out again. Drawing goes through OverSeatDrawer, which records the seats drawn
 * and, where the call gives a position, their corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GP/IGPTextObjectPlacer.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/blocks/IGPTextBlock.h"
#include "gui/richtext/blocks/IGPTextUnblock.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/LayoutSupport.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace text_blocks_test {

using Strings = std::vector<std::string>;

std::string RectText(const CGPRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

// Follows the ring of elements from the terminator until it comes round to it again, so a texter
// without such a mark gives null. End marks are looked up here too, as kExKindUnblock: they have
// to be CExTextBlock objects as well, or the cast would return null.
CExTextBlock* FirstMarkOf(CExTexter& texter, int32_t kind)
{
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (e->GetKind() == kind)
            return dynamic_cast<CExTextBlock*>(e);
    return nullptr;
}

// Logs the rectangles set for seats, the seats handed over and the objects placed.
class BlockPlacer final : public IGPTextObjectPlacer
{
public:
    void Notify(uintptr_t identifier) override { calls.push_back("notify " + NameOf(identifier)); }
    // Forgets the previous layout, so after two layouts in a row the log holds the second one
    // only. The ellipsis tests rely on this.
    void OnLayoutStart() override { calls.clear(); }
    uintptr_t NextPlaced(uintptr_t*) override { return 0; }
    uintptr_t Resolve(uintptr_t identifier) override { return identifier; }
    bool AcceptsNow(IQXVObject*) override { return true; }
    void GetRect(uintptr_t, CGPRect*) override {}
    void SetRect(uintptr_t identifier, const CGPRect* rect) override
    {
        calls.push_back("rect " + NameOf(identifier) + " " + RectText(*rect));
    }
    void MoveAll(int32_t, int32_t) override {}
    void Measure(IQXVObject*, IQXVObject*, const CGPPoint*, int32_t*, int32_t*, uint8_t*) override {}
    void Place(IQXVObject* object, int32_t x, int32_t y, int32_t) override
    {
        calls.push_back("place " + NameOf(reinterpret_cast<uintptr_t>(object)) + " " + std::to_string(x) +
                        "," + std::to_string(y));
    }

    // An identifier is the address of an object seen as an IQXVObject, so the stored pointers use
    // that same base. An unknown address gives "?", which fails an expected string instead of
    // passing unnoticed.
    std::string NameOf(uintptr_t identifier) const
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (reinterpret_cast<uintptr_t>(names[i].first) == identifier)
                return names[i].second;
        return "?";
    }

    std::vector<std::pair<IQXVObject*, std::string>> names;
    Strings calls;
};

// Logs the seats drawn, and the corners of those drawn where the text puts them.
class OverSeatDrawer final : public IGPWidgetPlaceAgent
{
public:
    void Add(IGPWidgetSeatImpl*) override {}
    IGPWidgetSeatImpl* TakeFirst() override { return nullptr; }
    void ResetAll() override {}
    IGPWidgetSeatImpl* Next(uint32_t*) override { return nullptr; }
    IGPWidgetSeatImpl* RingAdd(IGPWidgetSeatImpl*) override { return nullptr; }
    IGPWidgetSeatImpl* RingNext(IGPWidgetSeatImpl*) override { return nullptr; }
    void FinishAll() override {}
    uint8_t GetExternalFlag(IGPWidgetSeatImpl*) override { return 0; }
    void GetSeatRect(IGPWidgetSeatImpl*, CGPRect*) override {}
    void CopySeatRect(IGPWidgetSeatImpl*, CGPRect*) override {}
    void MoveAll(int32_t, int32_t) override {}
    void MoveSeat(IGPWidgetSeatImpl*, int32_t, int32_t) override {}
    void Measure(IGPWidgetSeatImpl*, ArrangeContext*, const int32_t*, uint16_t*, uint16_t*, uint8_t*) override
    {
    }
    bool Arrange(IGPWidgetSeatImpl*, ArrangeContext*) override { return false; }
    void Attach(IGPWidgetSeatImpl*, int32_t, int32_t, int32_t) override {}
    bool Draw(IGPSurface*, IGPWidgetSeatImpl* seat) override
    {
        drawn.push_back(seat);
        return true;
    }
    bool DrawItem(IGPSurface*, IGPWidgetSeatImpl*) override { return false; }
    bool DrawAt(IGPSurface*, IGPWidgetSeatImpl* seat, int32_t x, int32_t y, const CGPPoint*) override
    {
        drawn.push_back(seat);
        corners.emplace_back(x, y);
        return true;
    }
    std::vector<IGPWidgetSeatImpl*> drawn;
    // Filled by DrawAt alone, so it can be shorter than drawn.
    std::vector<CGPPoint> corners;
};

// "x" and a block over "ab", "cd", "eeeef" closed before "f" of the third row, in the spy's
// 7 x 13 characters: the block starts at x 7 of the first row.
class TextBlocksTest : public ::testing::Test
{
protected:
    // The names are raw addresses of the seats this object holds, and the request gets the address
    // of its placer, so both stay valid as long as the test object does.
    void SetUp() override
    {
        placer.names = {{seat.Get(), "seat"}, {endSeat.Get(), "end seat"}, {object.Get(), "object"}};
        fixture.request.placer = &placer;
    }
    // The rows become "xab", "cd" and "eeeef". The marks are added between the pieces of text, so
    // their places follow from the order of these calls. The argument goes to the end mark as its
    // second object and may be null.
    void BuildThreeRows(IQXVObject* second)
    {
        fixture.Append("x");
        block = fixture.Texter().AddBlock(seat.Get(), 0);
        fixture.Append("ab\ncd\neeee");
        end = fixture.Texter().AddUnblock(nullptr, second, 0);
        fixture.Append("f");
    }

    // Rows "a" to "j", a block beginning at the start of the row blockAt, its end
    // following the row endAfter.
    void AppendRowsAToJ(LayoutFixture& texts, char blockAt, char endAfter)
    {
        for (char row = 'a'; row <= 'j'; ++row) {
            // The begin mark goes in before the row's letter and the end mark after it but before
            // the line break, so both belong to the row named. A character outside 'a' to 'j'
            // matches no row and leaves its mark out.
            if (row == blockAt) {
                EXPECT_NE(texts.Texter().AddBlock(seat.Get(), 0), nullptr);
            }
            const char text[2] = {row, '\0'};
            texts.Append(text);
            if (row == endAfter) {
                EXPECT_NE(texts.Texter().AddUnblock(nullptr, nullptr, 0), nullptr);
            }
            // A break after the last row would start an eleventh, empty one.
            if (row != 'j')
                texts.Append("\n");
        }
    }

    CExTextBlock* FirstOfKind(int32_t kind) { return FirstMarkOf(fixture.Texter(), kind); }

    LayoutFixture fixture;
    BlockPlacer placer;
    RefPtr<IGPWidgetSeatImpl> seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    RefPtr<IGPWidgetSeatImpl> endSeat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    RefPtr<IGPWidgetSeatImpl> object = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    IGPTextBlock* block = nullptr;
    IGPTextUnblock* end = nullptr;
};

TEST_F(TextBlocksTest, ThePlacementChoosesTheAreaOverTheRowsTheBlockCovers)
{
    // Placement 0 reports nothing. Placement 1 takes the union of the three rectangles,
    // (0,0)-(28,39), which the margins shrink to 2,2,26,37. Placement 2 starts at the block's own
    // x instead, 7 + 2 = 9. Placement 3 reports the same area as 1 and also keeps the three
    // rectangles in the element, as keptRects counts.
    struct Case
    {
        uint8_t placement;
        Strings calls;
        size_t keptRects;
    };
    // Rectangles: the rest of row 1 (7,0)-(21,13), row 2 (0,13)-(21,26), row 3 up to the
    // end (0,26)-(28,39); margins 2 all round.
    const Case cases[] = {
        {0, {}, 0},
        {1, {"rect seat 2,2,26,37", "notify seat"}, 0},
        {2, {"rect seat 9,2,26,37", "notify seat"}, 0},
        {3, {"rect seat 2,2,26,37", "notify seat"}, 3},
    };
    BuildThreeRows(nullptr);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(end, nullptr);
    block->SetMargins2(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        block->SetPlacement(c.placement);
        fixture.Layout(200);
        EXPECT_EQ(placer.calls, c.calls);
        CExTextBlock* element = FirstOfKind(kExKindBlock);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetRects().size(), c.keptRects);
    }
}

TEST_F(TextBlocksTest, MarginsWiderThanTheAreaLeaveItEmpty)
{
    // Margins move opposite edges towards each other, but the far edge never passes the near one.
    // With 14 on both sides of the width 28, left and right meet at 14. With 255, left goes to 255
    // and 28 - 255 would be negative, so right becomes 255 too. Vertically, 19 leaves 19 to 39 -
    // 19 = 20.
    struct Case
    {
        uint8_t horizontal;
        uint8_t vertical;
        const char* rect;
    };
    // The union is (0,0)-(28,39).
    const Case cases[] = {
        {14, 19, "rect seat 14,19,14,20"},
        {255, 0, "rect seat 255,0,255,39"},
        {0, 255, "rect seat 0,255,28,255"},
    };
    BuildThreeRows(nullptr);
    ASSERT_NE(block, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        block->SetMargins2(c.horizontal, c.vertical);
        fixture.Layout(200);
        EXPECT_EQ(placer.calls, (Strings{c.rect, "notify seat"}));
    }
}

TEST_F(TextBlocksTest, AnEndPlacesItsSecondObjectUnderTheBlock)
{
    BuildThreeRows(object.Get());
    ASSERT_NE(end, nullptr);
    // The block's union ends at 39. The first margin moves the left edge from 0 to 1 and the last
    // lifts the bottom to 36, which is where the object is placed. The block's own rectangle is
    // not affected by the margins of its end.
    end->SetMargins(1, 0, 0, 3);
    fixture.Layout(200);
    // The end's area is the block's union (0,0)-(28,39) with its own margins; its seat is
    // placed only when its placement says so.
    EXPECT_EQ(placer.calls, (Strings{"place object 1,36", "rect seat 0,0,28,39", "notify seat"}));
    end->SetPlacement(1);
    fixture.Layout(200);
    EXPECT_EQ(placer.calls.front(), "place object 1,36") << "no seat at the end, nothing to set";
}

// A front row ellipsis over rows "a" ... "j" (13 high each) in 52 px shows "..." (in the
// place of "g", 0 to 13), "h", "i" and "j": rows "a" to "f", 78 px, are taken out above it.
// The block begins at the start of the row named, its end follows the row named; what of it
// lay in the rows taken out or in the "..." row goes, the rest moves up with its rows.
TEST_F(TextBlocksTest, BlocksAFrontEllipsisCutsLoseTheRowsTakenOut)
{
    using Closing = CExTextBlock::Closing;
    struct Case
    {
        const char* name;
        uint32_t height;
        char blockAt;
        char endAfter;
        Closing blockClosing;
        Closing endClosing;
        Strings calls;
    };
    // What remains moves up by the 78 px taken out. A block over "i" and "j" lay at 104 to 130 and
    // lands at 26 to 52. Begun at "c" it would start at 26 - 78, above the "..." row, so its top
    // stops at 13, the lower edge of that row. A block whose end lies in a removed row or in the
    // "..." row keeps its width but gets height 0 at the top.
    const Case cases[] = {
        {"both shown: drawn under the \"...\"",
         52,
         'i',
         'j',
         Closing::Shown,
         Closing::Shown,
         {"rect seat 0,26,7,52", "notify seat"}},
        {"begun in a hidden row: its rest under the \"...\"",
         52,
         'c',
         'j',
         Closing::Hidden,
         Closing::Shown,
         {"rect seat 0,13,7,52", "notify seat"}},
        {"begun in the \"...\" row: its rest under the \"...\"",
         52,
         'g',
         'h',
         Closing::Hidden,
         Closing::Shown,
         {"rect seat 0,13,7,26", "notify seat"}},
        {"wholly taken out: empty at the top of the \"...\"",
         52,
         'b',
         'd',
         Closing::Hidden,
         Closing::Hidden,
         {"rect seat 0,0,7,0", "notify seat"}},
        {"ending in the \"...\" row: nothing shown",
         52,
         'e',
         'g',
         Closing::Hidden,
         Closing::Hidden,
         {"rect seat 0,0,7,0", "notify seat"}},
        {"no ellipsis, after a layout that had one",
         CExTextLayoutRequest::kUnlimitedHeight,
         'c',
         'j',
         Closing::Uncut,
         Closing::Uncut,
         {"rect seat 0,26,7,130", "notify seat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture texts;
        texts.request.placer = &placer;
        // The value 3 goes with the front row ellipsis; the tests of the middle one set 4.
        texts.Texter().SetOptionNibble(3);
        AppendRowsAToJ(texts, c.blockAt, c.endAfter);
        // The layout with the cut comes first: its closing states and moved rectangles must be
        // gone after the second, so the marks read Uncut and the block gets its full 26 to 130.
        if (c.height == CExTextLayoutRequest::kUnlimitedHeight)
            texts.Layout(200, 52);
        texts.Layout(200, c.height);
        EXPECT_EQ(placer.calls, c.calls);
        CExTextBlock* begun = FirstMarkOf(texts.Texter(), kExKindBlock);
        CExTextBlock* ended = FirstMarkOf(texts.Texter(), kExKindUnblock);
        ASSERT_NE(begun, nullptr);
        ASSERT_NE(ended, nullptr);
        EXPECT_EQ(begun->GetClosing(), c.blockClosing);
        EXPECT_EQ(ended->GetClosing(), c.endClosing);
    }
}

// A middle row ellipsis over rows "aa", "b" ... "j" (13 high each) in 52 px shows "aa",
// "..." (the band from 13 to 26, in the place of "b"), "i" and "j": rows "c" to "h", 78 px,
// are taken out. The block begins at x 7 of "aa"; its end follows the row named.
TEST_F(TextBlocksTest, ABlockAMiddleEllipsisCutsIsClippedToTheBand)
{
    using Closing = CExTextBlock::Closing;
    struct Case
    {
        const char* name;
        uint32_t height;
        char endAfter;
        Closing endClosing;
        Strings calls;
    };
    // With its end after "j" the block reaches down to 130 and loses the 78 px taken out, which
    // gives 52. An end in the ellipsis row stops at the lower edge of that row, 26. An end in row
    // "d" leaves only the first row's part, x 7 to 14, because nothing of the block shows below
    // 13; the other areas start at x 0, as they include whole rows.
    const Case cases[] = {
        {"end in a hidden row: cut at the band's top",
         52,
         'd',
         Closing::Hidden,
         {"rect seat 7,0,14,13", "notify seat"}},
        {"end shown after the band: shorter by the band",
         52,
         'j',
         Closing::Shown,
         {"rect seat 0,0,14,52", "notify seat"}},
        {"end in the ellipsis row: nothing below the band",
         52,
         'b',
         Closing::Hidden,
         {"rect seat 0,0,14,26", "notify seat"}},
        {"no ellipsis, after a layout that had one",
         CExTextLayoutRequest::kUnlimitedHeight,
         'j',
         Closing::Uncut,
         {"rect seat 0,0,14,130", "notify seat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture texts;
        texts.request.placer = &placer;
        texts.Texter().SetOptionNibble(4);
        texts.Append("a");
        ASSERT_NE(texts.Texter().AddBlock(seat.Get(), 0), nullptr);
        texts.Append("a");
        for (char row = 'b'; row <= 'j'; ++row) {
            // The break comes before the letter, so an end mark added next still lies in the row
            // named.
            const char text[3] = {'\n', row, '\0'};
            texts.Append(text);
            if (row == c.endAfter) {
                ASSERT_NE(texts.Texter().AddUnblock(nullptr, nullptr, 0), nullptr);
            }
        }
        if (c.height == CExTextLayoutRequest::kUnlimitedHeight)
            texts.Layout(200, 52);
        texts.Layout(200, c.height);
        EXPECT_EQ(placer.calls, c.calls);
        CExTextBlock* begun = FirstMarkOf(texts.Texter(), kExKindBlock);
        CExTextBlock* ended = FirstMarkOf(texts.Texter(), kExKindUnblock);
        ASSERT_NE(begun, nullptr);
        ASSERT_NE(ended, nullptr);
        EXPECT_EQ(begun->GetClosing(), Closing::Uncut) << "the block begins above the band";
        EXPECT_EQ(ended->GetClosing(), c.endClosing);
    }
}

// The middle ellipsis above over rows "a" ... "j": the band from 13 to 26 shows "..." in
// the place of "b", rows "c" to "h" (26 to 104) are taken out and "i" moves up to 26. The
// block begins at the start of the row named, its end follows the row named.
TEST_F(TextBlocksTest, ABlockBegunInOrAfterAMiddleEllipsisBandMovesWithItsRows)
{
    struct Case
    {
        const char* name;
        char blockAt;
        char endAfter;
        Strings calls;
    };
    // Rows "i" and "j" move from 104-130 to 26-52. A block begun in the band or in a hidden row
    // starts at 26 when its end lies after the band, so "d" to "i" shows as row "i" alone, 26 to
    // 39. With both marks in hidden rows it has no height and sits at 13. The '\0' matches no row,
    // so no end is added and the block runs to the last one.
    const Case cases[] = {
        {"after the band: moved up by it", 'i', 'j', {"rect seat 0,26,7,52", "notify seat"}},
        {"in a hidden row, ending after the band: its rest under the \"...\"",
         'd',
         'i',
         {"rect seat 0,26,7,39", "notify seat"}},
        {"in the \"...\" row", 'b', 'j', {"rect seat 0,26,7,52", "notify seat"}},
        {"wholly taken out: empty at the band's top", 'd', 'f', {"rect seat 0,13,7,13", "notify seat"}},
        {"left open after the band", 'i', '\0', {"rect seat 0,26,7,52", "notify seat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture texts;
        texts.request.placer = &placer;
        texts.Texter().SetOptionNibble(4);
        AppendRowsAToJ(texts, c.blockAt, c.endAfter);
        texts.Layout(200, 52);
        EXPECT_EQ(placer.calls, c.calls);
        CExTextBlock* begun = FirstMarkOf(texts.Texter(), kExKindBlock);
        ASSERT_NE(begun, nullptr);
        EXPECT_NE(begun->GetClosing(), CExTextBlock::Closing::Uncut)
            << "the block begins in or after the band";
        // The drawn text must agree with the rectangles: "i" is logged at y 39, the lower edge of
        // its row.
        const Strings drawn = texts.Draw(CGPRect(0, 0, 200, 52));
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "0,39 i"), drawn.end()) << "row \"i\" from 26 to 39";
    }
}

TEST_F(TextBlocksTest, TheRowsBesideAnOpenBlockGiveUpItsWidthAndGap)
{
    struct Case
    {
        const char* name;
        uint8_t width;
        uint8_t gap;
        bool takesRoom;
        Strings rows;
    };
    // In the row texts a leading "|" marks a row after a line break and "/" a wrapped one. Ten
    // characters of 7 px fit into the 70 px. Width 14 and gap 14 leave 42 px, six characters, so
    // "ab cd" stays and " ef" wraps. Values beyond the row's width still let one character into
    // each row, so the layout comes to an end.
    const Case cases[] = {
        {"no width", 0, 0, false, {"ab cd ef", "|gh ij"}},
        {"width and gap", 14, 14, false, {"ab cd", "/ ef", "|gh ij"}},
        {"taking room", 21, 0, true, {"ab ", "/cd ef", "|gh ij"}},
        // The row of the end still gives up the room; the next rows have it back.
        {"wider than the row",
         255,
         255,
         false,
         {"a", "/b", "/ ", "/c", "/d", "/ ", "/e", "/f", "|g", "/h ij"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture texts;
        texts.Header()->SetScanMode(7); // wrapped at blanks
        IGPTextBlock* narrow = texts.Texter().AddBlock(seat.Get(), 0);
        ASSERT_NE(narrow, nullptr);
        narrow->SetWidth(c.width, c.takesRoom);
        narrow->SetGap(c.gap);
        EXPECT_EQ(narrow->GetWidth(), c.width);
        EXPECT_EQ(narrow->GetGap(), c.gap);
        texts.Append("ab cd ef\n");
        texts.Texter().AddUnblock(nullptr, nullptr, 0);
        texts.Append("gh ij");
        texts.Layout(70);
        EXPECT_EQ(texts.RowTexts(), c.rows);
    }
}

TEST_F(TextBlocksTest, ARowWithABlockDrawsItsSeatFirstWhenItIsPlaced)
{
    BuildThreeRows(nullptr);
    OverSeatDrawer drawer;
    // Placement 1 comes first, so the round with 0 also shows that a seat placed by an earlier
    // layout is no longer drawn.
    for (uint8_t placement : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(placement));
        block->SetPlacement(placement);
        fixture.Layout(200);
        drawer.drawn.clear();
        CEtDrawInfo record(CGPRect(0, 0, 200, 100), nullptr, nullptr, nullptr, 0, 0);
        record.m_font = &fixture.drawFont;
        record.m_seatDrawer = &drawer;
        fixture.Texter().GetEngine()->Draw(&fixture.Texter(), &fixture.surface, &record);
        // The block covers three rows, yet its seat is drawn once.
        EXPECT_EQ(drawer.drawn, placement == 0 ? std::vector<IGPWidgetSeatImpl*>{}
                                               : std::vector<IGPWidgetSeatImpl*>{seat.Get()});
        drawer.corners.clear();
        // Only the drawing rectangle moves, without a new layout. The block has no margins and its
        // area begins at (0,0), so the seat must land on the rectangle's own corner.
        record.m_rect = CGPRect(10, 20, 210, 120);
        fixture.Texter().GetEngine()->Draw(&fixture.Texter(), &fixture.surface, &record);
        const std::vector<CGPPoint> corners =
            placement == 0 ? std::vector<CGPPoint>{} : std::vector<CGPPoint>{CGPPoint(10, 20)};
        EXPECT_EQ(drawer.corners, corners) << "the area's corner moves with the rectangle";
    }
}

TEST_F(TextBlocksTest, BlocksNeedASeatWhileEndsTakeWhatTheyGet)
{
    CExTexter& texter = fixture.Texter();
    const size_t before = fixture.CountElements();
    // Without a seat the block is refused and no element is left behind in the texter.
    EXPECT_EQ(texter.AddBlock(nullptr, 0), nullptr);
    EXPECT_EQ(fixture.CountElements(), before);
    IGPTextUnblock* bare = texter.AddUnblock(nullptr, nullptr, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetSeat(), nullptr);
    EXPECT_EQ(bare->GetPlacement(), 0) << "a new end is not placed";
    IGPTextBlock* made = texter.AddBlock(seat.Get(), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSeat(), seat.Get());
    EXPECT_EQ(made->GetPlacement(), 1) << "a new block is placed over its rectangles";
    made->SetFixedRight(true);
    EXPECT_TRUE(made->IsFixedRight());
    made->SetPlacement(200);
    EXPECT_EQ(made->GetPlacement(), 200) << "any placement is stored";
    // An end with nothing open, a block never closed: laid out without harm, the block over
    // the rows after it, up to the layout's right edge.
    fixture.Append("ab");
    // The bare end stands before the block, so it closes nothing. With a fixed right side the area
    // reaches the layout's 200 px; after SetFixedRight(false) it ends with the text, two
    // characters of 7 px, at 14.
    fixture.Layout(200);
    EXPECT_EQ(placer.calls, (Strings{"rect seat 0,0,200,13", "notify seat"}));
    made->SetFixedRight(false);
    fixture.Layout(200);
    EXPECT_EQ(placer.calls, (Strings{"rect seat 0,0,14,13", "notify seat"}));
}

} // namespace text_blocks_test
