/*
 * Walks seat lists and seat tables through their iterators and compares what comes out, in order.
 * The iterators share one protocol, which Walk runs through: First, then IsEnd, GetCurrent and
 * Next in turn, and Destroy at the end. Some tests step by hand instead, to look at an iterator at
 * its end or inside a nested walk. List iterators can also be narrowed to a range, made to skip
 * plain seats, or sent into the children of each seat's content.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/lists/CLQWidgetArrayIterator.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/support/TestLists.h"

namespace {

// Takes the iterator over: it is destroyed here, so callers pass a fresh one and must not touch it
// afterwards. Items are bare pointers, compared by address only.
std::vector<void*> Walk(IQXVObjectIterator* iterator)
{
    std::vector<void*> items;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        items.push_back(iterator->GetCurrent());
    iterator->Destroy();
    return items;
}

// A seat whose owner classifies it as clipped.
class ClippedNode final : public CWidgetSeatListNode
{
public:
    using CWidgetSeatListNode::CWidgetSeatListNode;
    uint8_t ClassifyInOwner(bool) override { return 1; }
};

int ByAddress(IGPWidgetSeatImpl* const* key, IGPWidgetSeatImpl* const* element)
{
    return *key < *element ? -1 : (*element < *key ? 1 : 0);
}

class CLQWidgetListIteratorTest : public WidgetTest
{
protected:
    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
};

TEST_F(CLQWidgetListIteratorTest, ForwardAndBackward)
{
    RefPtr<ListLeaf> w[3] = {MakeRef<ListLeaf>(), MakeRef<ListLeaf>(), MakeRef<ListLeaf>()};
    for (RefPtr<ListLeaf>& widget : w)
        layout->Add(widget.Get());
    EXPECT_EQ(Walk(layout->m_list.NewIterator(true)),
              (std::vector<void*>{w[0].Get(), w[1].Get(), w[2].Get()}));
    EXPECT_EQ(Walk(layout->m_list.NewIterator(false)),
              (std::vector<void*>{w[2].Get(), w[1].Get(), w[0].Get()}));
    // Started at a node, ended before another.
    CLQWidgetListIterator* ranged = layout->m_list.NewIterator(true);
    // The end seat is excluded: with three widgets and the end at the last, the range gives w[0]
    // and w[1].
    ranged->SetEnd(layout->m_list.GetLastSeat());
    ranged->Start(layout->m_list.GetFirstSeat());
    EXPECT_FALSE(ranged->IsEnd(0));
    EXPECT_TRUE(ranged->IsForward());
    ranged->Next();
    EXPECT_EQ(ranged->GetCurrent(), w[1].Get());
    // Lands on the end seat, so GetCurrent answers null although a real seat stands there.
    ranged->Next();
    EXPECT_TRUE(ranged->IsEnd(0));
    EXPECT_EQ(ranged->GetCurrent(), nullptr);
    ranged->Destroy();
}

TEST_F(CLQWidgetListIteratorTest, AnEmptyListEndsAtOnce)
{
    CLQWidgetListIterator* iterator = layout->m_list.NewIterator(false);
    iterator->First(0);
    EXPECT_TRUE(iterator->IsEnd(0));
    // The list is a ring round its sentinel, so Next at the end must stay there and not go round
    // again.
    iterator->Next();
    EXPECT_TRUE(iterator->IsEnd(0));
    iterator->Destroy();
}

TEST_F(CLQWidgetListIteratorTest, SkippingStopsWhereSomethingIsSpecial)
{
    CWidgetSeatListNode* plainFirst = layout->Add();
    CWidgetSeatListNode* collapsed = layout->Add();
    collapsed->SetCollapsed(0, true);
    CWidgetSeatListNode* hidden = layout->Add();
    hidden->SetHidden(true, true);
    auto* clipped = new ClippedNode(layout.Get(), 1);
    layout->m_list.Append(clipped, nullptr);
    CWidgetSeatListNode* plain = layout->Add();
    struct Case
    {
        const char* name;
        bool variant;
        std::vector<CWidgetSeatListNode*> expected;
    };
    const Case kCases[] = {
        {"with the variant", true, {collapsed, hidden, clipped}},
        {"without it", false, {collapsed, hidden}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQWidgetListIterator* iterator = layout->m_list.NewIterator(true);
        iterator->SetSkip(true, 0, c.variant);
        std::vector<CWidgetSeatListNode*> stops;
        for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
            stops.push_back(iterator->GetCurrentSeat());
        // The trailing plain seat is skipped as well, and the iterator then rests on the sentinel,
        // not on null.
        EXPECT_EQ(iterator->GetCurrentSeat(), layout->m_list.GetSentinel());
        iterator->Destroy();
        EXPECT_EQ(stops, c.expected);
    }
    // On the other axis nothing is special.
    CLQWidgetListIterator* vertical = layout->m_list.NewIterator(false);
    // The collapse and the hiding do not count for axis 1, and without the variant neither does
    // clipping, so the walk passes all five seats without a stop.
    vertical->SetSkip(true, 1, false);
    EXPECT_TRUE(Walk(vertical).empty());
    EXPECT_NE(plainFirst, plain);
}

TEST_F(CLQWidgetListIteratorTest, DeepIterationWalksTheContentChildren)
{
    RefPtr<ListLayout> inner = MakeRef<ListLayout>();
    RefPtr<ListLeaf> c1 = MakeRef<ListLeaf>();
    RefPtr<ListLeaf> c2 = MakeRef<ListLeaf>();
    inner->Add(c1.Get());
    inner->Add(c2.Get());
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    CWidgetSeatListNode* first = layout->Add(inner.Get());
    CWidgetSeatListNode* second = layout->Add(leaf.Get());
    CWidgetSeatListNode* third = layout->Add(MakeRef<ListLayout>().Get());
    CLQWidgetListIterator* iterator = layout->m_list.NewIterator(true);
    iterator->SetDeep(true);
    // Seats come as themselves, content children as widgets; a leaf and an empty layout add
    // nothing after their seat. The items are void pointers, so each seat is cast to the interface
    // first: with several bases, a node's own address need not be that of its IGPWidgetSeatImpl
    // part.
    const std::vector<void*> expected = {static_cast<IGPWidgetSeatImpl*>(first), c1.Get(), c2.Get(),
                                         static_cast<IGPWidgetSeatImpl*>(second),
                                         static_cast<IGPWidgetSeatImpl*>(third)};
    EXPECT_EQ(Walk(iterator), expected);
    // Destroyed while a nested iterator runs: the sanitizers see it freed.
    CLQWidgetListIterator* abandoned = layout->m_list.NewIterator(true);
    abandoned->SetDeep(true);
    abandoned->First(0);
    // Steps from the first seat into its content, so the nested iterator is alive when the outer
    // one is destroyed.
    abandoned->Next();
    EXPECT_EQ(abandoned->GetCurrent(), c1.Get());
    EXPECT_EQ(abandoned->GetCurrentValue(), 0u);
    abandoned->Destroy();
}

TEST_F(CLQWidgetListIteratorTest, TableAndArrayIterators)
{
    RefPtr<ListLeaf> a = MakeRef<ListLeaf>();
    RefPtr<ListLeaf> b = MakeRef<ListLeaf>();
    IGPWidgetSeatImpl* seats[2] = {layout->Add(a.Get()), layout->Add(b.Get())};
    // The last two arguments choose the direction (true is forward) and whether seats or their
    // widgets come out.
    EXPECT_EQ(Walk(new CTableSeatIterator(seats, 2, true, true)), (std::vector<void*>{seats[0], seats[1]}));
    EXPECT_EQ(Walk(new CTableSeatIterator(seats, 2, true, false)), (std::vector<void*>{a.Get(), b.Get()}));
    EXPECT_EQ(Walk(new CLQWidgetArray2Iterator(seats, 2, false, false)),
              (std::vector<void*>{b.Get(), a.Get()}));
    // A null table counts as empty whatever count is given, and so does a negative count.
    EXPECT_TRUE(Walk(new CLQWidgetArray2Iterator(nullptr, 5, true, true)).empty());
    EXPECT_TRUE(Walk(new CLQWidgetArray2Iterator(seats, -3, false, true)).empty());
    CLQBinaryArrayT<IGPWidgetSeatImpl*> array(ByAddress);
    EXPECT_TRUE(Walk(new CLQWidgetArrayIterator(&array, false, true)).empty());
    EXPECT_GE(array.InsertSorted(&seats[1]), 0);
    IGPWidgetSeatImpl* none = nullptr;
    EXPECT_GE(array.InsertSorted(&none), 0);
    // Null sorts below the real seat, so backward it comes last; its entry gives a null item and
    // does not end the walk.
    EXPECT_EQ(Walk(new CLQWidgetArrayIterator(&array, false, false)), (std::vector<void*>{b.Get(), nullptr}));
    EXPECT_TRUE(Walk(new CLQWidgetArrayIterator(nullptr, true, false)).empty());
}

} // namespace
