#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/fold/CLWFold.h"
#include "gui/widgets/support/TestLists.h"

namespace {

class CLWFoldTest : public WidgetTest
{
protected:
    RefPtr<ListLeaf> inner = MakeRef<ListLeaf>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(inner.Get(), 1u);
};

TEST_F(CLWFoldTest, KeepsFoldsOfOneAxisInStartOrder)
{
    RefPtr<ListLeaf> markers[4] = {MakeRef<ListLeaf>(), MakeRef<ListLeaf>(), MakeRef<ListLeaf>(),
                                   MakeRef<ListLeaf>()};
    CLWFold::CFoldNode* first = fold->AddFold(kFoldAlongX, 20, 10, markers[0].Get(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTypeOf(18));
    EXPECT_TRUE(first->IsTypeOf(13));
    EXPECT_EQ(first->GetWidget(), markers[0].Get());
    EXPECT_EQ(first->GetOwner(), fold.Get());

    struct Case
    {
        const char* name;
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool added;
    };
    constexpr Case kCases[] = {
        {"touching its end", kFoldAlongX, 30, 5, false},
        {"touching its start", kFoldAlongX, 10, 10, false},
        {"overlapping", kFoldAlongX, 25, 1, false},
        {"near the end of the range", kFoldAlongX, 4294967290u, 5, true},
        {"the other axis", kFoldAlongY, 20, 10, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fold->AddFold(c.axis, c.start, c.length, nullptr, false) != nullptr, c.added);
    }
    EXPECT_EQ(fold->GetSeatCount(), 3);
    CLWFold::CFoldNode* before = fold->AddFold(kFoldAlongX, 0, 5, markers[1].Get(), true);
    ASSERT_NE(before, nullptr);
    // The y fold, added with no y fold before it, went first; the x folds keep start order.
    std::vector<uint32_t> starts;
    for (CWidgetSeatListNode* node = fold->GetFolds().GetFirstSeat(); node != nullptr;
         node = fold->GetFolds().GetNext(node)) {
        auto* range = static_cast<CLWFold::CFoldNode*>(node);
        starts.push_back(range->GetAxis() == kFoldAlongX ? range->GetStart() : 100 + range->GetStart());
    }
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 120, 20, 4294967290u}));
    auto* user = dynamic_cast<CLWFold::CFoldNodeUserPtr*>(before);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetUserValue(), 0u);
    user->SetUserValue(7);
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(before->CloneFor(fold.Get()));
    auto* copy = dynamic_cast<CLWFold::CFoldNodeUserPtr*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetUserValue(), 7u);
    EXPECT_EQ(copy->GetStart(), 0u);
    EXPECT_EQ(copy->GetLength(), 5u);

    fold->RemoveFold(before);
    EXPECT_EQ(fold->GetFirstFold()->GetAxis(), kFoldAlongY);
    EXPECT_EQ(markers[1]->GetParent(), nullptr);
    fold->RemoveFold(nullptr);
    EXPECT_EQ(fold->GetSeatCount(), 3);
}

TEST_F(CLWFoldTest, SettingsAndMarkers)
{
    EXPECT_TRUE(fold->IsTypeOf(10));
    EXPECT_EQ(fold->GetInnerWidget(), inner.Get());
    EXPECT_EQ(fold->GetUnit(), 0);
    EXPECT_FALSE(fold->IsOption());
    fold->SetUnit(2);
    fold->SetOption(1);
    EXPECT_EQ(fold->GetUnit(), 2);
    EXPECT_TRUE(fold->IsOption());
    fold->SetOption(3);
    EXPECT_FALSE(fold->IsOption());
    EXPECT_EQ(fold->GetUnit(), 2);
    CLWFold::CFoldNode* node = fold->AddFold(kFoldAlongY, 1, 2, nullptr, false);
    EXPECT_FALSE(CLWFold::IsMarkerHidden(node));
    CLWFold::SetMarkerHidden(node, true);
    EXPECT_TRUE(CLWFold::IsMarkerHidden(node));
    RefPtr<CWidgetSeatListNode> plain = MakeRef<CWidgetSeatListNode>(fold.Get(), 1u);
    CLWFold::SetMarkerHidden(plain.Get(), true);
    EXPECT_FALSE(CLWFold::IsMarkerHidden(plain.Get()));
    inner->m_size[0] = 9;
    int32_t width = 0;
    int32_t height = 0;
    fold->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 9);
    // A copy keeps the settings and the folds, with copies of the widgets.
    fold->SetOption(1);
    auto copy = RefPtr<CLWFold>::Adopt(static_cast<CLWFold*>(fold->Clone(1)));
    EXPECT_EQ(copy->GetUnit(), 2);
    EXPECT_TRUE(copy->IsOption());
    ASSERT_NE(copy->GetFirstFold(), nullptr);
    EXPECT_TRUE(copy->GetFirstFold()->IsMarkerHidden());
    EXPECT_NE(copy->GetInnerWidget(), inner.Get());
    EXPECT_NE(copy->GetInnerWidget(), nullptr);
}

TEST_F(CLWFoldTest, CutPartsFoldTheSeatsWidget)
{
    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
    RefPtr<ListLeaf> content = MakeRef<ListLeaf>();
    RefPtr<ListLeaf> mark = MakeRef<ListLeaf>();
    CWidgetSeatListNode* node = layout->Add(content.Get());
    CWidgetSeatListNode* after = layout->Add();
    node->PlaceEllipsisAt(nullptr, true, 8, true);
    auto* ellipsis = static_cast<CWidgetSeatEllipsis*>(node->Next());
    ellipsis->SetWidget(mark.Get());
    const int contentCount = CountOf(content.Get());
    const int markCount = CountOf(mark.Get());

    node->SetCutPart(0, 5, 20, 100, ellipsis);
    auto* folded = dynamic_cast<CLWFold*>(node->GetWidget());
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->GetInnerWidget(), content.Get());
    ASSERT_NE(folded->GetFirstFold(), nullptr);
    EXPECT_EQ(folded->GetFirstFold()->GetWidget(), mark.Get());
    EXPECT_EQ(folded->GetFirstFold()->GetAxis(), kFoldAlongX);
    EXPECT_EQ(folded->GetFirstFold()->GetStart(), 5u);
    EXPECT_EQ(folded->GetFirstFold()->GetLength(), 20u);
    EXPECT_TRUE(folded->IsOption());
    EXPECT_EQ(node->GetStoredSize(0), 80);
    EXPECT_EQ(node->Next(), after);
    EXPECT_EQ(CountOf(content.Get()), contentCount);
    EXPECT_EQ(CountOf(mark.Get()), markCount);

    CWidgetSeatListNode* target = layout->Add();
    node->SetEllipsisSeat(target);
    EXPECT_EQ(target->GetWidget(), mark.Get());
    EXPECT_EQ(node->GetWidget(), content.Get());
    EXPECT_EQ(content->GetParent(), layout.Get());
    EXPECT_EQ(CountOf(content.Get()), contentCount);
    node->SetEllipsisSeat(target); // no fold any more: nothing
    EXPECT_EQ(node->GetWidget(), content.Get());

    // Without a length only an ellipsis other seat leaves the list.
    node->PlaceEllipsisAt(nullptr, true, 8, true);
    CWidgetSeatListNode* second = node->Next();
    node->SetCutPart(1, 0, 0, 100, second);
    EXPECT_EQ(node->Next(), after);
    EXPECT_EQ(node->GetWidget(), content.Get());
    node->SetCutPart(1, 0, 0, 100, target);
    EXPECT_EQ(target->GetWidget(), mark.Get());
    // A vertical cut with no other seat folds along y without a fold widget.
    node->SetCutPart(1, -3, 30, 40, nullptr);
    auto* vertical = dynamic_cast<CLWFold*>(node->GetWidget());
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->GetFirstFold()->GetAxis(), kFoldAlongY);
    EXPECT_EQ(vertical->GetFirstFold()->GetStart(), 0u);
    EXPECT_EQ(node->GetStoredSize(1), 10);
}

} // namespace

namespace {

// A 200 x 100 inner widget with folds whose widgets measure 10 x 6.
class CLWFoldMeasureTest : public WidgetTest
{
protected:
    CLWFoldMeasureTest()
    {
        inner->m_size[0] = 200;
        inner->m_size[1] = 100;
    }
    CLWFold::CFoldNode* Add(uint8_t axis, uint32_t start, uint32_t length, bool open, bool hidden)
    {
        markers.push_back(MakeRef<ListLeaf>());
        markers.back()->m_size[0] = 10;
        markers.back()->m_size[1] = 6;
        CLWFold::CFoldNode* node = fold->AddFold(axis, start, length, markers.back().Get(), false);
        EXPECT_NE(node, nullptr);
        if (node != nullptr) {
            node->SetFoldOpen(open);
            node->SetMarkerHidden(hidden);
        }
        return node;
    }
    std::pair<int32_t, int32_t> Measure()
    {
        int32_t width = -1;
        int32_t height = -1;
        fold->MeasureSize(nullptr, &width, &height);
        return {width, height};
    }

    RefPtr<ListLeaf> inner = MakeRef<ListLeaf>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(inner.Get(), 1u);
    std::vector<RefPtr<ListLeaf>> markers;
};

TEST_F(CLWFoldMeasureTest, EachFoldChangesItsAxisByItsWidgetLessItsClosedRange)
{
    struct Fold
    {
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool open;
        bool hidden;
    };
    struct Case
    {
        const char* name;
        uint8_t unit;
        std::vector<Fold> folds;
        std::pair<int32_t, int32_t> size;
    };
    const Case kCases[] = {
        {"no folds", 0, {}, {200, 100}},
        {"closed x fold", 0, {{kFoldAlongX, 20, 50, false, false}}, {160, 100}},
        {"open x fold", 0, {{kFoldAlongX, 20, 50, true, false}}, {210, 100}},
        {"closed, widget hidden: no gap", 0, {{kFoldAlongX, 20, 50, false, true}}, {150, 100}},
        {"open, widget hidden: unchanged", 0, {{kFoldAlongY, 20, 50, true, true}}, {200, 100}},
        {"closed y folds",
         0,
         {{kFoldAlongY, 0, 30, false, false}, {kFoldAlongY, 40, 30, false, false}},
         {200, 52}},
        {"both axes", 0, {{kFoldAlongY, 0, 30, false, false}, {kFoldAlongX, 0, 30, false, false}}, {180, 76}},
        {"hundredths summing to 100",
         1,
         {{kFoldAlongX, 0, 60, false, true}, {kFoldAlongX, 70, 40, false, true}},
         {0, 100}},
        {"thousandths", 2, {{kFoldAlongY, 0, 500, false, false}}, {200, 56}},
        {"ten-thousandths", 3, {{kFoldAlongX, 0, 2500, false, false}}, {160, 100}},
        {"unit 4: four sizes", 4, {{kFoldAlongX, 0, 1, false, false}}, {0, 100}},
        {"unit 255", 255, {{kFoldAlongY, 0, 1, false, false}}, {200, 0}},
        {"a range longer than the widget", 0, {{kFoldAlongX, 0, 4294967295u, false, false}}, {0, 100}},
        {"INT_MAX open", 0, {{kFoldAlongX, 0, 2147483647u, true, false}}, {210, 100}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fold = MakeRef<CLWFold>(inner.Get(), 1u);
        fold->SetUnit(c.unit);
        for (const Fold& f : c.folds)
            Add(f.axis, f.start, f.length, f.open, f.hidden);
        EXPECT_EQ(Measure(), c.size);
    }
}

TEST_F(CLWFoldMeasureTest, WithoutAnInnerWidgetOnlyTheFoldWidgetsCount)
{
    fold = MakeRef<CLWFold>(nullptr, 1u);
    Add(kFoldAlongX, 0, 5, true, false);
    Add(kFoldAlongY, 0, 5, false, false);
    EXPECT_EQ(Measure(), (std::pair<int32_t, int32_t>{10, 1}));
    int32_t width = -1;
    fold->MeasureSize(nullptr, &width, nullptr);
    EXPECT_EQ(width, 10);
}

} // namespace
