/*
 * Checks three kinds of list seats: how a panel seat chooses its rectangle, what area a layer seat
 * adds to a rectangle list, and when a range seat makes its style sheet. The fixture supplies the
 * layout that the seats are built with. Panel and layer seats are created raw and appended to its
 * list along with their widget, while the range seat and the clones are held by references in the
 * test.
 */
#include <gtest/gtest.h>

#include "common/graphics/CGPRectList.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"
#include "gui/widgets/lists/CWidgetSeatPanelNode.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestLists.h"

namespace {

class SeatNodeKindsTest : public WidgetTest
{
protected:
    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
};

// A leaf that says whether it covers what lies behind it.
class OpaqueLeaf final : public ListLeaf
{
public:
    bool IsOpaque() override { return m_opaque; }
    bool m_opaque = true;
};

TEST_F(SeatNodeKindsTest, APanelSeatTakesItsMeasuredSizeUnlessItsRectangleWasSet)
{
    RefPtr<SizedLeaf> leaf = MakeRef<SizedLeaf>(40, 20);
    auto* seat = new CWidgetSeatPanelNode(layout.Get(), 1, CGPRect(5, 5, 6, 6));
    layout->m_list.Append(seat, leaf.Get());
    TestArrangeFrame frame;
    CGPRect rect;
    // Without a context nothing is measured, so the constructor's rectangle comes back as it was
    // given.
    seat->GetPanelRect(&rect, nullptr);
    EXPECT_EQ(rect, CGPRect(5, 5, 6, 6));
    // With a context the top left corner stays and the leaf's 40 by 20 size is added to it: 5 + 40
    // = 45 and 5 + 20 = 25.
    seat->GetPanelRect(&rect, &frame.context);
    EXPECT_EQ(rect, CGPRect(5, 5, 45, 25));
    seat->SetPanelRect(CGPRect(1, 2, 3, 4));
    seat->GetPanelRect(&rect, &frame.context);
    EXPECT_EQ(rect, CGPRect(1, 2, 3, 4));
    EXPECT_EQ(seat->GetDefaultAlign(), 0);
    EXPECT_EQ(seat->GetPanelValue(), 0);
    // Without an alignment record a shared alignment falls back to the panel's 0.
    seat->SetAlignShared(true, true);
    EXPECT_EQ(seat->GetAlign(true), 0);
    // The clone must carry both the rectangle and the fact that it was set. Had it lost the
    // latter, measuring would give 1, 2, 41, 22 here.
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(layout.Get()));
    static_cast<CWidgetSeatPanelNode*>(clone.Get())->GetPanelRect(&rect, &frame.context);
    EXPECT_EQ(rect, CGPRect(1, 2, 3, 4));
    seat->GetPanelRect(nullptr, &frame.context);
}

TEST_F(SeatNodeKindsTest, LayerSeatsAddTheAreaTheyCover)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        bool opaque;
        uint8_t display;
        bool hidden;
        bool widget;
        CGPRect expected;
    };
    const CGPRect own(10, 10, 30, 30);
    const CGPRect given(0, 0, 5, 5);
    // Mode 0 adds the seat's own rectangle if the widget is opaque, mode 1 adds the given one even
    // for a transparent widget, and mode 2 adds nothing. The last three rows use mode 1, which
    // would otherwise add the given rectangle, so the empty result comes from the hidden flag, the
    // display value or the absent widget.
    const Case kCases[] = {
        {"mode 0, opaque", 0, true, 0, false, true, own},
        {"mode 0, transparent", 0, false, 0, false, true, CGPRect()},
        {"mode 1", 1, false, 0, false, true, given},
        {"mode 2", 2, true, 0, false, true, CGPRect()},
        {"hidden", 1, true, 0, true, true, CGPRect()},
        {"display 2", 1, true, 2, false, true, CGPRect()},
        {"no widget", 1, true, 0, false, false, CGPRect()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<OpaqueLeaf> leaf = MakeRef<OpaqueLeaf>();
        leaf->m_opaque = c.opaque;
        auto* seat = new CWidgetSeatLayerNode(layout.Get(), 1);
        layout->m_list.Append(seat, c.widget ? leaf.Get() : nullptr);
        seat->SetOwnRect(own);
        seat->SetLayerMode(c.mode);
        EXPECT_EQ(seat->GetLayerMode(), c.mode);
        seat->SetDisplay(c.display);
        seat->SetHidden(false, c.hidden);
        // The area list is new for each case, but the seats pile up in the layout, so the seat
        // under test is the last one and has no next.
        CGPRectList area;
        seat->DrawLayerArea(&area, given);
        EXPECT_EQ(area.GetStoredBounds(), c.expected);
        EXPECT_EQ(area.GetCount(), c.expected.IsNull() ? 0 : 1);
        EXPECT_FALSE(seat->HasNextInLayer());
        // The bit is set after the mode, which must still read back unchanged.
        seat->SetLayerBit(true);
        EXPECT_TRUE(seat->GetLayerBit());
        EXPECT_EQ(seat->GetLayerMode(), c.mode);
    }
    // Seven seats are in the list by now, so the first has a successor.
    auto* first = static_cast<CWidgetSeatLayerNode*>(layout->m_list.GetFirstSeat());
    EXPECT_TRUE(first->HasNextInLayer());
    first->DrawLayerArea(nullptr, given);
}

// Starts at 1 for the test's own hold and does not delete itself at 0, so it can live on the stack
// and be read after others have released it.
class CountedStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont*) override {}
    void ApplyDefault(CGPFont*) override {}
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    int m_count = 1;
};

class CountedBrush final : public CLQObjectImpl<IGPBrushStyle>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    CGPBrush* GetNormalBrush() override { return nullptr; }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    void ApplyForState(WidgetStateRecord*, CGPBrush*) override {}
    void ApplyDefault(CGPBrush*) override {}
    int m_count = 1;
};

TEST_F(SeatNodeKindsTest, ARangeSeatMakesItsStyleSheetOnFirstUse)
{
    CountedStyle font;
    CountedBrush brush;
    {
        RefPtr<CWidgetSeatRangeNode> range = MakeRef<CWidgetSeatRangeNode>(layout.Get(), 1u, 1, 2, 3, 4);
        EXPECT_FALSE(range->HasStyleSheet());
        CGPStyleSheet* sheet = range->GetStyleSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(range->HasStyleSheet());
        EXPECT_EQ(range->GetStyleSheet(), sheet);
        EXPECT_EQ(range->GetRangeValue(3), 4);
        EXPECT_EQ(range->GetRangeValue(4), 0);
        EXPECT_EQ(sheet->GetFontStyle(), nullptr);
        EXPECT_EQ(sheet->GetBrushStyle(), nullptr);
        sheet->SetFontStyle(&font);
        sheet->SetBrushStyle(&brush);
        // Setting the same style again must not add a second reference: the count stays at 2, one
        // for the test and one for the sheet.
        sheet->SetFontStyle(&font);
        EXPECT_EQ(sheet->GetFontStyle(), &font);
        EXPECT_EQ(font.m_count, 2);
        EXPECT_EQ(brush.m_count, 2);
        // A clone copies the range values but starts without a style sheet, even though the source
        // has one.
        auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(range->CloneFor(layout.Get()));
        EXPECT_FALSE(static_cast<CWidgetSeatRangeNode*>(clone.Get())->HasStyleSheet());
        EXPECT_EQ(static_cast<CWidgetSeatRangeNode*>(clone.Get())->GetRangeValue(0), 1);
    }
    // The range and its clone are gone, and the sheet has given back its references, 2 to 1.
    EXPECT_EQ(font.m_count, 1);
    EXPECT_EQ(brush.m_count, 1);
    CGPStyleSheet sheet;
    sheet.SetBrushStyle(&brush);
    sheet.SetBrushStyle(nullptr);
    EXPECT_EQ(brush.m_count, 1);
}

} // namespace
