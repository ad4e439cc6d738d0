/*
 * Pins the table layout of IQXVPainter, through which callers built apart reach the painter
 * makers. The one test gives ExpectSlotOrder the operations in table order, and each has to sit
 * exactly one slot after the row before it. Since a mismatch does not stop the loop, one operation
 * inserted near the top reports each row behind it; the first reported row shows where the order
 * broke.
 */
#include <gtest/gtest.h>

#include "QXV/IQXVPainter.h"
#include "include/support/VirtualSlot.h"

// The slot order of the painter library's factory, which has no object base: its
// operations start at slot 0; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(PainterFactorySlotOrderTest, IQXVPainter)
{
    // The 31 rows take slots 0 to 30, from NewSurfaceDrawer to NewBrushDrawingPainter, and the
    // table must end at 31. Reserved has to keep slot 1 although it makes nothing: without it
    // NewPainterManager would slide from 2 to 1, and callers built against the old order would
    // reach the wrong operation. No destructor row is listed, so a virtual destructor added to the
    // interface would make the count 33 and fail the end check.
    ExpectSlotOrder<IQXVPainter>("IQXVPainter", 0,
                                 {
                                     QXV_SLOT(IQXVPainter, NewSurfaceDrawer),
                                     QXV_SLOT(IQXVPainter, Reserved),
                                     QXV_SLOT(IQXVPainter, NewPainterManager),
                                     QXV_SLOT(IQXVPainter, GetPainterByName),
                                     QXV_SLOT(IQXVPainter, NewBackgroundPainter),
                                     QXV_SLOT(IQXVPainter, NewBorderPainter),
                                     QXV_SLOT(IQXVPainter, NewStaticPainter),
                                     QXV_SLOT(IQXVPainter, NewEditPainter),
                                     QXV_SLOT(IQXVPainter, NewImagePainter),
                                     QXV_SLOT(IQXVPainter, NewHeaderPainter),
                                     QXV_SLOT(IQXVPainter, NewFlashPainter),
                                     QXV_SLOT(IQXVPainter, NewLinkPainter),
                                     QXV_SLOT(IQXVPainter, NewGridPainter),
                                     QXV_SLOT(IQXVPainter, NewSeparatorPainter),
                                     QXV_SLOT(IQXVPainter, NewDraggerPainter),
                                     QXV_SLOT(IQXVPainter, NewMenuPainter),
                                     QXV_SLOT(IQXVPainter, NewPagePainter),
                                     QXV_SLOT(IQXVPainter, NewCalendarPainter),
                                     QXV_SLOT(IQXVPainter, NewRulerPainter),
                                     QXV_SLOT(IQXVPainter, NewChartPainter),
                                     QXV_SLOT(IQXVPainter, NewExTablePainter),
                                     QXV_SLOT(IQXVPainter, NewGanttPainter),
                                     QXV_SLOT(IQXVPainter, NewWorkflowPainter),
                                     QXV_SLOT(IQXVPainter, NewCompositePainter),
                                     QXV_SLOT(IQXVPainter, NewDropperPainter),
                                     QXV_SLOT(IQXVPainter, NewFormGridPainter),
                                     QXV_SLOT(IQXVPainter, NewTabPageBackgroundPainter),
                                     QXV_SLOT(IQXVPainter, NewOutbarBackgroundPainter),
                                     QXV_SLOT(IQXVPainter, NewOutbarSeparatorPainter),
                                     QXV_SLOT(IQXVPainter, NewBrushDrawingImage),
                                     QXV_SLOT(IQXVPainter, NewBrushDrawingPainter),
                                 });
}

} // namespace
