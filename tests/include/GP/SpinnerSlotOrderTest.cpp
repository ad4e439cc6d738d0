#include <gtest/gtest.h>

#include "GP/IGPSpinner.h"
#include "include/support/VirtualSlot.h"

// The slot order of the spin box's listener; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(SpinnerSlotOrderTest, IGPSpinner)
{
    ExpectSlotOrder<IGPSpinner>("IGPSpinner", 0,
                                {
                                    QXV_SLOT(IGPSpinner, StepDown),
                                    QXV_SLOT(IGPSpinner, StepUp),
                                    kDestructorRow,
                                });
}

} // namespace
