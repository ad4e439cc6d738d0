/*
 * These tests pin the position of each listed virtual method in the layouter interfaces, because
 * code built against one vtable order calls the wrong function when that order changes. Each test
 * hands ExpectSlotOrder an interface, the slot where its own methods begin, and the methods in the
 * order they must occupy. The root interface is checked from slot 0 and holds one listed method,
 * so the family interfaces are checked from slot 1. The tests share no state and can run in any
 * order, but a slot added to the root would move the start of every other list here.
 */
#include <gtest/gtest.h>

#include "GP/IGPLayouter.h"
#include "GP/IGPLayouterBox.h"
#include "GP/IGPLayouterBuddy.h"
#include "GP/IGPLayouterFlip.h"
#include "GP/IGPLayouterFore.h"
#include "GP/IGPLayouterForm.h"
#include "GP/IGPLayouterLayer.h"
#include "GP/IGPLayouterPanel.h"
#include "GP/IGPLayouterSlider.h"
#include "GP/IGPLayouterSplitter.h"
#include "GP/IGPLayouterTable.h"
#include "GP/IGPLayouterTree.h"
#include "include/support/VirtualSlot.h"

// The slot order of the layouters of every widget family; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The root contract has a single row and no destructor row. A virtual destructor introduced here
// would take vtable space of its own, and the family interfaces could no longer start at slot 1.
TEST(LayouterSlotOrderTest, IGPLayouter)
{
    // GetInfo is at slot 0, so the next free slot is 0 + 1 = 1, which is the start value used by
    // the tests below.
    ExpectSlotOrder<IGPLayouter>("IGPLayouter", 0,
                                 {
                                     QXV_SLOT(IGPLayouter, GetInfo),
                                 });
}

// This family has no measuring row, so the horizontal arrangement comes directly after the
// inherited slot.
TEST(LayouterSlotOrderTest, IGPLayouterBuddy)
{
    // From 1, ArrangeHorz is at 1, ArrangeVert at 2 and the destructor begins at 3.
    ExpectSlotOrder<IGPLayouterBuddy>("IGPLayouterBuddy", 1,
                                      {
                                          QXV_SLOT(IGPLayouterBuddy, ArrangeHorz),
                                          QXV_SLOT(IGPLayouterBuddy, ArrangeVert),
                                          kDestructorRow,
                                      });
}

// LocateAt stands between measuring and arranging, which puts the two arrange methods one slot
// later than in the plain Measure, ArrangeHorz, ArrangeVert families.
TEST(LayouterSlotOrderTest, IGPLayouterBox)
{
    // Counting from 1 gives Measure 1, LocateAt 2, ArrangeHorz 3, ArrangeVert 4, with the
    // destructor beginning at 5.
    ExpectSlotOrder<IGPLayouterBox>("IGPLayouterBox", 1,
                                    {
                                        QXV_SLOT(IGPLayouterBox, Measure),
                                        QXV_SLOT(IGPLayouterBox, LocateAt),
                                        QXV_SLOT(IGPLayouterBox, ArrangeHorz),
                                        QXV_SLOT(IGPLayouterBox, ArrangeVert),
                                        kDestructorRow,
                                    });
}

// IsStacked comes before Measure, so Measure is at slot 2 here and not at slot 1 as in the box
// interface. The arrange methods still land on 3 and 4 in both.
TEST(LayouterSlotOrderTest, IGPLayouterFlip)
{
    ExpectSlotOrder<IGPLayouterFlip>("IGPLayouterFlip", 1,
                                     {
                                         QXV_SLOT(IGPLayouterFlip, IsStacked),
                                         QXV_SLOT(IGPLayouterFlip, Measure),
                                         QXV_SLOT(IGPLayouterFlip, ArrangeHorz),
                                         QXV_SLOT(IGPLayouterFlip, ArrangeVert),
                                         kDestructorRow,
                                     });
}

// Rows come before columns and columns before cells, with Horz ahead of Vert in each pair. The
// Counted variants are separate methods with their own slots after the plain cell pair.
TEST(LayouterSlotOrderTest, IGPLayouterTable)
{
    // The ten methods fill slots 1 to 10: for example ArrangeCellHorz is the seventh row, at 7,
    // and ArrangeCellHorzCounted the ninth, at 9. The destructor begins at 11.
    ExpectSlotOrder<IGPLayouterTable>("IGPLayouterTable", 1,
                                      {
                                          QXV_SLOT(IGPLayouterTable, MeasureRows),
                                          QXV_SLOT(IGPLayouterTable, MeasureColumns),
                                          QXV_SLOT(IGPLayouterTable, ArrangeRowsHorz),
                                          QXV_SLOT(IGPLayouterTable, ArrangeRowsVert),
                                          QXV_SLOT(IGPLayouterTable, ArrangeColumnsHorz),
                                          QXV_SLOT(IGPLayouterTable, ArrangeColumnsVert),
                                          QXV_SLOT(IGPLayouterTable, ArrangeCellHorz),
                                          QXV_SLOT(IGPLayouterTable, ArrangeCellVert),
                                          QXV_SLOT(IGPLayouterTable, ArrangeCellHorzCounted),
                                          QXV_SLOT(IGPLayouterTable, ArrangeCellVertCounted),
                                          kDestructorRow,
                                      });
}

// Measure, ArrangeHorz and ArrangeVert take slots 1 to 3 and the destructor begins at 4. The tree,
// layer, slider and fore interfaces repeat this shape, but each is a separate type that can drift
// alone, so each has its own test.
TEST(LayouterSlotOrderTest, IGPLayouterSplitter)
{
    ExpectSlotOrder<IGPLayouterSplitter>("IGPLayouterSplitter", 1,
                                         {
                                             QXV_SLOT(IGPLayouterSplitter, Measure),
                                             QXV_SLOT(IGPLayouterSplitter, ArrangeHorz),
                                             QXV_SLOT(IGPLayouterSplitter, ArrangeVert),
                                             kDestructorRow,
                                         });
}

TEST(LayouterSlotOrderTest, IGPLayouterTree)
{
    ExpectSlotOrder<IGPLayouterTree>("IGPLayouterTree", 1,
                                     {
                                         QXV_SLOT(IGPLayouterTree, Measure),
                                         QXV_SLOT(IGPLayouterTree, ArrangeHorz),
                                         QXV_SLOT(IGPLayouterTree, ArrangeVert),
                                         kDestructorRow,
                                     });
}

TEST(LayouterSlotOrderTest, IGPLayouterLayer)
{
    ExpectSlotOrder<IGPLayouterLayer>("IGPLayouterLayer", 1,
                                      {
                                          QXV_SLOT(IGPLayouterLayer, Measure),
                                          QXV_SLOT(IGPLayouterLayer, ArrangeHorz),
                                          QXV_SLOT(IGPLayouterLayer, ArrangeVert),
                                          kDestructorRow,
                                      });
}

TEST(LayouterSlotOrderTest, IGPLayouterSlider)
{
    ExpectSlotOrder<IGPLayouterSlider>("IGPLayouterSlider", 1,
                                       {
                                           QXV_SLOT(IGPLayouterSlider, Measure),
                                           QXV_SLOT(IGPLayouterSlider, ArrangeHorz),
                                           QXV_SLOT(IGPLayouterSlider, ArrangeVert),
                                           kDestructorRow,
                                       });
}

TEST(LayouterSlotOrderTest, IGPLayouterFore)
{
    ExpectSlotOrder<IGPLayouterFore>("IGPLayouterFore", 1,
                                     {
                                         QXV_SLOT(IGPLayouterFore, Measure),
                                         QXV_SLOT(IGPLayouterFore, ArrangeHorz),
                                         QXV_SLOT(IGPLayouterFore, ArrangeVert),
                                         kDestructorRow,
                                     });
}

// The arrange methods are not grouped by axis name: the order is cross, column, row, cross.
// Sorting them into neat Horz and Vert pairs would change the slots.
TEST(LayouterSlotOrderTest, IGPLayouterForm)
{
    // ArrangeCrossHorz is at 3 and ArrangeCrossVert at 6, with ArrangeColumnVert at 4 and
    // ArrangeRowHorz at 5 between them. The destructor begins at 7.
    ExpectSlotOrder<IGPLayouterForm>("IGPLayouterForm", 1,
                                     {
                                         QXV_SLOT(IGPLayouterForm, MeasureRow),
                                         QXV_SLOT(IGPLayouterForm, MeasureColumn),
                                         QXV_SLOT(IGPLayouterForm, ArrangeCrossHorz),
                                         QXV_SLOT(IGPLayouterForm, ArrangeColumnVert),
                                         QXV_SLOT(IGPLayouterForm, ArrangeRowHorz),
                                         QXV_SLOT(IGPLayouterForm, ArrangeCrossVert),
                                         kDestructorRow,
                                     });
}

// A single Arrange replaces the Horz and Vert pair, so the destructor begins at slot 3, one
// earlier than in the three-method families.
TEST(LayouterSlotOrderTest, IGPLayouterPanel)
{
    ExpectSlotOrder<IGPLayouterPanel>("IGPLayouterPanel", 1,
                                      {
                                          QXV_SLOT(IGPLayouterPanel, Measure),
                                          QXV_SLOT(IGPLayouterPanel, Arrange),
                                          kDestructorRow,
                                      });
}

} // namespace
