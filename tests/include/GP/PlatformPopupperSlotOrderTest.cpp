#include <gtest/gtest.h>

#include "GP/IGPPopupper.h"
#include "GP/IGPPopupperProvider.h"
#include "include/support/VirtualSlot.h"

// The slot order of the platform-side popupper and its provider; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// After AddRef and Release: the two operations the popup side of a window answers.
TEST(PlatformPopupperSlotOrderTest, IGPPopupperProvider)
{
    ExpectSlotOrder<IGPPopupperProvider>("IGPPopupperProvider", 2,
                                         {
                                             QXV_SLOT(IGPPopupperProvider, GetGPPopupper),
                                             QXV_SLOT(IGPPopupperProvider, OnPopupperClosed),
                                         });
}

// A popupper is a provider itself; its own operations follow the provider's four.
TEST(PlatformPopupperSlotOrderTest, IGPPopupper)
{
    ExpectSlotOrder<IGPPopupper>("IGPPopupper", 4,
                                 {
                                     QXV_SLOT(IGPPopupper, GetKind),
                                     QXV_SLOT(IGPPopupper, GetAnchorService),
                                     // The null query: whether the popup holds a screen point.
                                     QXV_SLOT(IGPPopupper, Contains),
                                     QXV_SLOT(IGPPopupper, IsOwnedBy),
                                     QXV_SLOT(IGPPopupper, Start),
                                     QXV_SLOT(IGPPopupper, Close),
                                     QXV_SLOT(IGPPopupper, Dismiss),
                                     kDestructorRow,
                                 });
}

} // namespace
