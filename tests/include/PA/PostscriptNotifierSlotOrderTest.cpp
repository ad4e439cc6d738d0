#include <gtest/gtest.h>

#include "PA/IPAPostscriptNotifier.h"
#include "include/support/VirtualSlot.h"

// The slot order of the PostScript reader's operator notifier; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(PostscriptNotifierSlotOrderTest, IPAPostscriptNotifier)
{
    ExpectSlotOrder<IPAPostscriptNotifier>("IPAPostscriptNotifier", 0,
                                           {
                                               QXV_SLOT(IPAPostscriptNotifier, OnOperator),
                                           });
}

} // namespace
