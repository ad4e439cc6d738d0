/*
 * Walks the single-item iterators for a widget and for a seat through their shared interface,
 * expecting one item, or none for a null one.
 */
#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// Walks the iterator from First and answers what it gave.
std::vector<void*> Walk(IQXVObjectIterator& iterator)
{
    std::vector<void*> items;
    for (iterator.First(0); !iterator.IsEnd(0); iterator.Next())
        items.push_back(iterator.GetCurrent());
    return items;
}

TEST(OneIteratorsTest, AnIteratorOverOneItemGivesItOnceAndAgainAfterFirst)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    CLQWidgetOneIterator widgets(widget.Get());
    // Until First is called the iterator stands at its end.
    EXPECT_TRUE(widgets.IsEnd(0));
    // Items come as void pointers, so the expected widget is cast to IGPWidgetImpl first to
    // compare the same address.
    EXPECT_EQ(Walk(widgets), (std::vector<void*>{static_cast<IGPWidgetImpl*>(widget.Get())}));
    EXPECT_EQ(Walk(widgets).size(), 1u);
    CLQWidgetOneIterator none(nullptr);
    EXPECT_TRUE(Walk(none).empty());

    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
    CLQPlacerOneIterator seats(seat.Get());
    EXPECT_EQ(Walk(seats), (std::vector<void*>{seat.Get()}));
    CLQPlacerOneIterator noSeat(nullptr);
    EXPECT_TRUE(Walk(noSeat).empty());
}

} // namespace
