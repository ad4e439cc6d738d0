#include <gtest/gtest.h>

#include "GP/IGPEmergerDrawer.h"
#include "GP/IGPWidgetBeginnings.h"
#include "GP/IGPWidgetStacker.h"
#include "GP/IGPWidgetSupplier.h"
#include "include/support/VirtualSlot.h"

// The slot order of the widget stacker, the beginnings of an arrangement, the emerger drawer
// and the widget supplier; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(WidgetHelperSlotOrderTest, IGPWidgetStacker)
{
    ExpectSlotOrder<IGPWidgetStacker>("IGPWidgetStacker", 0,
                                      {
                                          QXV_SLOT(IGPWidgetStacker, Push),
                                          QXV_SLOT(IGPWidgetStacker, Pop),
                                          kDestructorRow,
                                      });
}

TEST(WidgetHelperSlotOrderTest, IGPWidgetBeginnings)
{
    ExpectSlotOrder<IGPWidgetBeginnings>("IGPWidgetBeginnings", 0,
                                         {
                                             QXV_SLOT(IGPWidgetBeginnings, Add),
                                             QXV_SLOT(IGPWidgetBeginnings, RunOne),
                                             kDestructorRow,
                                         });
}

// The drawer's clearing, drawing and hit testing follow, which only the window context calls.
TEST(WidgetHelperSlotOrderTest, IGPEmergerDrawer)
{
    ExpectSlotOrder<IGPEmergerDrawer>("IGPEmergerDrawer", 0,
                                      {
                                          QXV_SLOT(IGPEmergerDrawer, Add),
                                      },
                                      SlotTable::Continues);
}

TEST(WidgetHelperSlotOrderTest, IGPWidgetSupplier)
{
    ExpectSlotOrder<IGPWidgetSupplier>("IGPWidgetSupplier", 0,
                                       {
                                           QXV_SLOT(IGPWidgetSupplier, IsSet),
                                           QXV_SLOT(IGPWidgetSupplier, Measure),
                                           QXV_SLOT(IGPWidgetSupplier, GetWidget),
                                           kDestructorRow,
                                       });
}

} // namespace
