#include <gtest/gtest.h>

#include "GP/IGPDrawer.h"
#include "GP/IGPPixelHook.h"
#include "include/support/VirtualSlot.h"

// The slot order of the software surface's control part and its pixel hook; see note
// [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(DrawerSlotOrderTest, IGPDrawerAndPixelHook)
{
    ExpectSlotOrder<IGPDrawer>("IGPDrawer", 0,
                               {
                                   QXV_SLOT(IGPDrawer, GetBitmap),
                                   QXV_SLOT(IGPDrawer, GetSurface),
                                   QXV_SLOT(IGPDrawer, SetPixelHook),
                                   QXV_SLOT(IGPDrawer, GetLineMode),
                                   QXV_SLOT(IGPDrawer, SetLineMode),
                                   QXV_SLOT(IGPDrawer, Release),
                               });
    ExpectSlotOrder<IGPPixelHook>("IGPPixelHook", 0, {QXV_SLOT(IGPPixelHook, OnPixel)});
}

} // namespace
