#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/anchorets/CLQAnchoret.h"

namespace {

using SpanList = std::vector<std::pair<int32_t, int32_t>>;

// Fold marker seats in a box row: anchorets of kinds 1 (a nested range begins) and 3 (it
// ends) seated among leaves; the begin seat's fold-open bit says whether the leaves between
// take part.
class FoldMarkersInARowTest : public LayoutBoxTest
{
protected:
    IGPWidgetSeatImpl* AddMarker(uint8_t kind)
    {
        anchorets.push_back(MakeRef<CLQAnchoret>(kind, 1u));
        return box->InsertChild(anchorets.back().Get(), false);
    }

    std::vector<RefPtr<CLQAnchoret>> anchorets;
};

TEST_F(FoldMarkersInARowTest, LeavesOfAClosedRangeAreSkippedAtZeroWithLengthZero)
{
    struct Case
    {
        const char* name;
        bool open;
        SpanList leaves; // A, B inside the range, C after it
    };
    const Case kCases[] = {
        {"range closed", false, {{0, 0}, {0, 0}, {0, 30}}},
        {"range open", true, {{0, 10}, {15, 35}, {40, 70}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MakeBox(0);
        box->SetSpacing(5);
        anchorets.clear();
        IGPWidgetSeatImpl* begin = AddMarker(kAnchoretFoldKind);
        begin->SetFoldOpen(c.open);
        Add("A", 10, 5);
        Add("B", 20, 8);
        AddMarker(3);
        Add("C", 30, 6);
        Arrange(CGPRect(0, 0, 200, 50));
        const SpanList spans = Spans(0);
        ASSERT_EQ(spans.size(), 5u);
        EXPECT_EQ((SpanList{spans[1], spans[2], spans[4]}), c.leaves);
    }
}

} // namespace
