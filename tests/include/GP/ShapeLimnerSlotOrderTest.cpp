/*
 * Fixes the virtual table order of the shape limner and of the observer interface that goes with
 * it. Both checks compare declaration order only, so no limner is built and nothing is drawn.
 */
#include <gtest/gtest.h>

#include "GP/IGPShapeLimner.h"
#include "GP/IGPShapeLimnerObserver.h"
#include "include/support/VirtualSlot.h"

// The slot order of the shape limner, after the IQXVObject part, and of its observer; see
// note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// The two interfaces have separate tables, so their slot numbers are independent: the limner's
// list starts at 22 and the observer's at 0.
TEST(ShapeLimnerSlotOrderTest, IGPShapeLimnerAndObserver)
{
    // SelectPen is slot 22 and Clear, the 26th row, is 22 + 25 = 47, with the destructor after it
    // at 48. The numbers in the AddInert names are not slots: AddInert17 is expected at 40 and
    // AddInert21 at 44. Those five rows hold the places that keep SetMaxDepth at 45.
    ExpectSlotOrder<IGPShapeLimner>("IGPShapeLimner", 22,
                                    {
                                        QXV_SLOT(IGPShapeLimner, SelectPen),
                                        QXV_SLOT(IGPShapeLimner, RevertPen),
                                        QXV_SLOT(IGPShapeLimner, MoveTo),
                                        QXV_SLOT(IGPShapeLimner, LineTo),
                                        QXV_SLOT(IGPShapeLimner, Dot),
                                        QXV_SLOT(IGPShapeLimner, Line),
                                        QXV_SLOT(IGPShapeLimner, DrawRect),
                                        QXV_SLOT(IGPShapeLimner, DrawRoundRect),
                                        QXV_SLOT(IGPShapeLimner, DrawEllipse),
                                        QXV_SLOT(IGPShapeLimner, DrawImage),
                                        QXV_SLOT(IGPShapeLimner, DrawVector),
                                        QXV_SLOT(IGPShapeLimner, IncludeLimner),
                                        QXV_SLOT(IGPShapeLimner, FillRect),
                                        QXV_SLOT(IGPShapeLimner, FillRoundRect),
                                        QXV_SLOT(IGPShapeLimner, FillEllipse),
                                        QXV_SLOT(IGPShapeLimner, FillGradientRect),
                                        QXV_SLOT(IGPShapeLimner, FillGradientRoundRect),
                                        QXV_SLOT(IGPShapeLimner, FillGradientEllipse),
                                        QXV_SLOT(IGPShapeLimner, AddInert17),
                                        QXV_SLOT(IGPShapeLimner, AddInert18),
                                        QXV_SLOT(IGPShapeLimner, AddInert19),
                                        QXV_SLOT(IGPShapeLimner, AddInert20),
                                        QXV_SLOT(IGPShapeLimner, AddInert21),
                                        QXV_SLOT(IGPShapeLimner, SetMaxDepth),
                                        QXV_SLOT(IGPShapeLimner, SetMargins),
                                        QXV_SLOT(IGPShapeLimner, Clear),
                                        kDestructorRow,
                                    });
    // The list has a single row and no destructor row, so the check covers just OnLimnerChanged at
    // slot 0.
    ExpectSlotOrder<IGPShapeLimnerObserver>("IGPShapeLimnerObserver", 0,
                                            {QXV_SLOT(IGPShapeLimnerObserver, OnLimnerChanged)});
}

} // namespace
