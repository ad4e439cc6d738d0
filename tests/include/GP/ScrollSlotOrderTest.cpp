/*
 * Checks the virtual table order of two interfaces that work as a pair, the scroller and the
 * controller that is told about its changes. Each test passes its own list to ExpectSlotOrder and
 * shares no state with the other, so they can run in either order. Both lists begin at slot 0, and
 * both continue past the destructor.
 */
#include <gtest/gtest.h>

#include "GP/IGPScrollController.h"
#include "GP/IGPScroller.h"
#include "include/support/VirtualSlot.h"

// The slot order of the scroll state and the scroll controller; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The operations without effect keep their slots, and the destructor sits between the
// scroller's own operations and those of the shared implementation.
TEST(ScrollSlotOrderTest, IGPScroller)
{
    // Starting at 0 means no inherited slots come first: AddObserver is slot 0, SplitStep is 14
    // and the destructor follows at 15. Moving the destructor's declaration would shift the rows
    // on one side of it.
    ExpectSlotOrder<IGPScroller>("IGPScroller", 0,
                                 {
                                     QXV_SLOT(IGPScroller, AddObserver),
                                     QXV_SLOT(IGPScroller, RemoveObserver),
                                     QXV_SLOT(IGPScroller, ScrollByScaled),
                                     QXV_SLOT(IGPScroller, ScrollBy),
                                     QXV_SLOT(IGPScroller, ScrollToScaled),
                                     QXV_SLOT(IGPScroller, ScrollTo),
                                     QXV_SLOT(IGPScroller, ReceiveValue),
                                     QXV_SLOT(IGPScroller, ScrollToFraction),
                                     QXV_SLOT(IGPScroller, ReceiveObject),
                                     QXV_SLOT(IGPScroller, QueueArrange),
                                     QXV_SLOT(IGPScroller, HasRange),
                                     QXV_SLOT(IGPScroller, GetRange),
                                     QXV_SLOT(IGPScroller, GetFraction),
                                     QXV_SLOT(IGPScroller, GetPosition),
                                     QXV_SLOT(IGPScroller, SplitStep),
                                     kDestructorRow,
                                     QXV_SLOT(IGPScroller, OnChildRangeChanged),
                                     QXV_SLOT(IGPScroller, OnChildPositionChanged),
                                     QXV_SLOT(IGPScroller, RequestRedraw),
                                     QXV_SLOT(IGPScroller, NotifyRewind),
                                     QXV_SLOT(IGPScroller, GetScrolledWidget),
                                     QXV_SLOT(IGPScroller, ReceivePair),
                                     QXV_SLOT(IGPScroller, ReceiveValues),
                                     QXV_SLOT(IGPScroller, SetPosition),
                                 });
}

// ReceiveObject appears in both interfaces but at different places, slot 8 in the scroller and
// slot 3 here, so neither list can be derived from the other.
TEST(ScrollSlotOrderTest, IGPScrollController)
{
    // CountForAxis is slot 4 and the destructor comes next at 5. A new operation put before
    // OnScrollerGone would move it, whereas one added at the end leaves the existing slots alone.
    ExpectSlotOrder<IGPScrollController>(
        "IGPScrollController", 0,
        {
            QXV_SLOT(IGPScrollController, OnRangeChanged),
            QXV_SLOT(IGPScrollController, OnPositionChanged),
            QXV_SLOT(IGPScrollController, SyncPosition),
            QXV_SLOT(IGPScrollController, ReceiveObject),
            QXV_SLOT(IGPScrollController, CountForAxis),
            kDestructorRow,
            QXV_SLOT(IGPScrollController, OnScrollersChanged),
            // Appended after the ordered operations: a scroller that ends tells its controllers.
            QXV_SLOT(IGPScrollController, OnScrollerGone),
        });
}

} // namespace
