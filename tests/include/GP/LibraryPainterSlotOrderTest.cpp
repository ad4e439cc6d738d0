/*
 * These tests fix the vtable positions of the methods that the painter library's kind interfaces
 * add after what they inherit. Two shared constants supply the starting slots: one for interfaces
 * that follow the common painter operations, and a larger one for the tab pages, which follow the
 * background painter's operations as well. Each list is read from its starting slot, so a wrong
 * constant moves the expected position of every row in the tests that use it. Some lists have no
 * destructor row and others have one in the middle, and that placement is part of the layout being
 * checked.
 */
#include <gtest/gtest.h>

#include "GP/IGPPainterComposite.h"
#include "GP/IGPPainterExChart.h"
#include "GP/IGPPainterFlash.h"
#include "GP/IGPPainterGrid.h"
#include "GP/IGPPainterHeader.h"
#include "GP/IGPPainterTabPages.h"
#include "GP/IGPPainterWorkflow.h"
#include "include/support/VirtualSlot.h"

// The slot order of the kind interfaces of the painter library's painters: header, flash,
// grid, composite, tab pages, workflow and chart; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The painter operations, and the background painter's seven after them.
constexpr int kLibraryPainterSlots = 32;
// This is 32 + 7 = 39, the first slot after the background painter's own methods, which fill 32 to
// 38. Another virtual method in the background interface means raising the 7 here, or the tab
// pages list would be checked one slot too early.
constexpr int kLibraryBackgroundPainterSlots = kLibraryPainterSlots + 7;

// The eleven rows fill slots 32 to 42. The reserved operation must keep its place even though it
// does nothing: without it BeginContentClip would move from 41 to 40 and AddMargins from 42 to 41.
TEST(LibraryPainterSlotOrderTest, IGPPainterHeader)
{
    ExpectSlotOrder<IGPPainterHeader>("IGPPainterHeader", kLibraryPainterSlots,
                                      {
                                          QXV_SLOT(IGPPainterHeader, GetKind),
                                          QXV_SLOT(IGPPainterHeader, GetBorderColor),
                                          QXV_SLOT(IGPPainterHeader, SetBorderColor),
                                          QXV_SLOT(IGPPainterHeader, GetMargins),
                                          QXV_SLOT(IGPPainterHeader, SetMargins),
                                          QXV_SLOT(IGPPainterHeader, GetShowBorder),
                                          QXV_SLOT(IGPPainterHeader, SetShowBorder),
                                          QXV_SLOT(IGPPainterHeader, DrawBorder),
                                          // An operation that does nothing.
                                          QXV_SLOT(IGPPainterHeader, Reserved),
                                          QXV_SLOT(IGPPainterHeader, BeginContentClip),
                                          QXV_SLOT(IGPPainterHeader, AddMargins),
                                      });
}

// The colour accessors stand between GetKind at 32 and Flash at 35, so a further property inserted
// beside them would push Flash to a later slot.
TEST(LibraryPainterSlotOrderTest, IGPPainterFlash)
{
    ExpectSlotOrder<IGPPainterFlash>("IGPPainterFlash", kLibraryPainterSlots,
                                     {
                                         QXV_SLOT(IGPPainterFlash, GetKind),
                                         QXV_SLOT(IGPPainterFlash, GetCaretColor),
                                         QXV_SLOT(IGPPainterFlash, SetCaretColor),
                                         QXV_SLOT(IGPPainterFlash, Flash),
                                     });
}

// No GetKind row opens this list, so the spacing getter takes slot 32 itself. Code that expects
// the kind query in the first added slot, as in the header interface, would reach GetSpacing here.
TEST(LibraryPainterSlotOrderTest, IGPPainterGrid)
{
    // The three get and set pairs fill 32 to 37. GetPen has no setter beside it and takes 38,
    // which leaves GetPenStyle at 39 and SetPenStyle at 40.
    ExpectSlotOrder<IGPPainterGrid>("IGPPainterGrid", kLibraryPainterSlots,
                                    {
                                        QXV_SLOT(IGPPainterGrid, GetSpacing),
                                        QXV_SLOT(IGPPainterGrid, SetSpacing),
                                        QXV_SLOT(IGPPainterGrid, GetFirstAngle),
                                        QXV_SLOT(IGPPainterGrid, SetFirstAngle),
                                        QXV_SLOT(IGPPainterGrid, GetSecondAngle),
                                        QXV_SLOT(IGPPainterGrid, SetSecondAngle),
                                        QXV_SLOT(IGPPainterGrid, GetPen),
                                        QXV_SLOT(IGPPainterGrid, GetPenStyle),
                                        QXV_SLOT(IGPPainterGrid, SetPenStyle),
                                    });
}

// Only two methods are added, AddPainter at 32 and RemovePainter at 33, and neither a kind query
// nor a destructor row is listed.
TEST(LibraryPainterSlotOrderTest, IGPPainterComposite)
{
    ExpectSlotOrder<IGPPainterComposite>("IGPPainterComposite", kLibraryPainterSlots,
                                         {
                                             QXV_SLOT(IGPPainterComposite, AddPainter),
                                             QXV_SLOT(IGPPainterComposite, RemovePainter),
                                         });
}

// The tab painters' first seven operations are the background painter's; the destructor
// sits between the line colour and the separator operations.
TEST(LibraryPainterSlotOrderTest, IGPPainterTabPages)
{
    // GetLineColor is at 39, SetLineColor at 40 and the destructor begins at 41. The rows after it
    // depend on how much room the destructor takes: the Microsoft C++ ABI uses one vtable entry
    // for a virtual destructor, the Itanium ABI two. Moving the destructor declaration to the end
    // would therefore shift the reserved operation, ShrinkForLine and DrawSeparatorLine.
    ExpectSlotOrder<IGPPainterTabPages>("IGPPainterTabPages", kLibraryBackgroundPainterSlots,
                                        {
                                            QXV_SLOT(IGPPainterTabPages, GetLineColor),
                                            QXV_SLOT(IGPPainterTabPages, SetLineColor),
                                            kDestructorRow,
                                            // An operation that does nothing.
                                            QXV_SLOT(IGPPainterTabPages, Reserved),
                                            QXV_SLOT(IGPPainterTabPages, ShrinkForLine),
                                            QXV_SLOT(IGPPainterTabPages, DrawSeparatorLine),
                                        });
}

// SetMargins and SetInset have no getter rows, so the get and set pairs start at slot 35, not
// directly after GetKind. The destructor is not last: SetScrollOffset follows it and must stay
// declared after it.
TEST(LibraryPainterSlotOrderTest, IGPPainterWorkflow)
{
    // The ten pairs from margin colour to line colour fill 35 to 54; GetNodeSize, for example, is
    // at 43 and SetNodeSize at 44. Reserved8004 holds 55, so the destructor begins at 56. Dropping
    // the reserved method would pull both the destructor and SetScrollOffset forward.
    ExpectSlotOrder<IGPPainterWorkflow>("IGPPainterWorkflow", kLibraryPainterSlots,
                                        {
                                            QXV_SLOT(IGPPainterWorkflow, GetKind),
                                            QXV_SLOT(IGPPainterWorkflow, SetMargins),
                                            QXV_SLOT(IGPPainterWorkflow, SetInset),
                                            QXV_SLOT(IGPPainterWorkflow, GetMarginColor),
                                            QXV_SLOT(IGPPainterWorkflow, SetMarginColor),
                                            QXV_SLOT(IGPPainterWorkflow, GetLayoutMode),
                                            QXV_SLOT(IGPPainterWorkflow, SetLayoutMode),
                                            QXV_SLOT(IGPPainterWorkflow, GetHorzAlign),
                                            QXV_SLOT(IGPPainterWorkflow, SetHorzAlign),
                                            QXV_SLOT(IGPPainterWorkflow, GetVertAlign),
                                            QXV_SLOT(IGPPainterWorkflow, SetVertAlign),
                                            QXV_SLOT(IGPPainterWorkflow, GetNodeSize),
                                            QXV_SLOT(IGPPainterWorkflow, SetNodeSize),
                                            QXV_SLOT(IGPPainterWorkflow, GetNodeGap),
                                            QXV_SLOT(IGPPainterWorkflow, SetNodeGap),
                                            QXV_SLOT(IGPPainterWorkflow, GetPortColor),
                                            QXV_SLOT(IGPPainterWorkflow, SetPortColor),
                                            QXV_SLOT(IGPPainterWorkflow, GetPortSize),
                                            QXV_SLOT(IGPPainterWorkflow, SetPortSize),
                                            QXV_SLOT(IGPPainterWorkflow, GetNodeColor),
                                            QXV_SLOT(IGPPainterWorkflow, SetNodeColor),
                                            QXV_SLOT(IGPPainterWorkflow, GetLineColor),
                                            QXV_SLOT(IGPPainterWorkflow, SetLineColor),
                                            // The next operation answers 0.
                                            QXV_SLOT(IGPPainterWorkflow, Reserved8004),
                                            kDestructorRow,
                                            QXV_SLOT(IGPPainterWorkflow, SetScrollOffset),
                                        });
}

// For the axis, legend, data table and markers the Hide method comes before its query, the reverse
// of the getter-first order used for the chart kind and the back colour. Aligning the two styles
// would swap slots.
TEST(LibraryPainterSlotOrderTest, IGPPainterExChart)
{
    // GetKind is at 32 and the chart kind pair at 33 and 34. The four Hide and query pairs fill 35
    // to 42, so IsLegendShown, for example, is at 38. The back colour pair ends at 44 and the
    // destructor begins at 45.
    ExpectSlotOrder<IGPPainterExChart>("IGPPainterExChart", kLibraryPainterSlots,
                                       {
                                           QXV_SLOT(IGPPainterExChart, GetKind),
                                           QXV_SLOT(IGPPainterExChart, GetChartKind),
                                           QXV_SLOT(IGPPainterExChart, SetChartKind),
                                           QXV_SLOT(IGPPainterExChart, HideValueAxis),
                                           QXV_SLOT(IGPPainterExChart, IsValueAxisShown),
                                           QXV_SLOT(IGPPainterExChart, HideLegend),
                                           QXV_SLOT(IGPPainterExChart, IsLegendShown),
                                           QXV_SLOT(IGPPainterExChart, HideDataTable),
                                           QXV_SLOT(IGPPainterExChart, IsDataTableShown),
                                           QXV_SLOT(IGPPainterExChart, HideMarkers),
                                           QXV_SLOT(IGPPainterExChart, AreMarkersShown),
                                           QXV_SLOT(IGPPainterExChart, GetBackColor),
                                           QXV_SLOT(IGPPainterExChart, SetBackColor),
                                           kDestructorRow,
                                       });
}

} // namespace
