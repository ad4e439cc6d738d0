/*
 * Pins the virtual table order of the layout, scrolling and drawing interfaces. Each test gives
 * ExpectSlotOrder the slot count of the interface's base and the operations added after it, in
 * order. The starting counts differ widely: the graph plotter begins at kQuiControlSlots, others
 * at the X or Y control counts, and the box, flip and several scroll kinds at the count of a
 * shared base. Choosing the wrong count shifts the whole expected run even when the rows are
 * right. The tests are independent of each other.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiBox.h"
#include "QUI/IQuiChart.h"
#include "QUI/IQuiCustom.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiGantt.h"
#include "QUI/IQuiGraphPlotter.h"
#include "QUI/IQuiMultiSeater.h"
#include "QUI/IQuiRadioGroup.h"
#include "QUI/IQuiRuler.h"
#include "QUI/IQuiSash.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollBase.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiScrollSlider.h"
#include "QUI/IQuiScroller.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the multi-seater, the chart, custom, Gantt and graph-plotter kinds, the box
// and flip, the scroll kinds, sash, ruler and radio group; see note [virtual slots] in
// include/support/VirtualSlot.h. Each kind's inner object adds GetOuter after its interface's
// operations; it is not one of the interface's operations.

namespace {

// The multi-seater adds nothing to its wrapper base.
TEST(LayoutKindSlotOrderTest, IQuiMultiSeater)
{
    // The empty list means that the multi-seater's table should end where the wrapper base's does.
    // Overriding an inherited operation keeps that true, while declaring a new virtual one does
    // not.
    ExpectSlotOrder<IQuiMultiSeater>("IQuiMultiSeater", kQuiControlYSlots, {});
}

TEST(LayoutKindSlotOrderTest, IQuiChart)
{
    // GetChartPainter precedes GetPainterManager, so the manager is at offset 1, as it is for the
    // Gantt and the ruler. The three data operations follow at offsets 2 to 4, with SetValue last.
    ExpectSlotOrder<IQuiChart>("IQuiChart", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiChart, GetChartPainter),
                                   QXV_SLOT(IQuiChart, GetPainterManager),
                                   QXV_SLOT(IQuiChart, AddSeries),
                                   QXV_SLOT(IQuiChart, AddRow),
                                   QXV_SLOT(IQuiChart, SetValue),
                               });
}

TEST(LayoutKindSlotOrderTest, IQuiCustom)
{
    // There is no painter getter before GetPainterManager here, so it takes offset 0 and the data
    // and click handler pairs start at 1 and 3.
    ExpectSlotOrder<IQuiCustom>("IQuiCustom", kQuiControlXSlots,
                                {
                                    QXV_SLOT(IQuiCustom, GetPainterManager),
                                    QXV_SLOT(IQuiCustom, GetData),
                                    QXV_SLOT(IQuiCustom, SetData),
                                    QXV_SLOT(IQuiCustom, GetClickHandler),
                                    QXV_SLOT(IQuiCustom, SetClickHandler),
                                });
}

// The click handler pair comes before the task operations, and RemoveAllTasks closes the list at
// offset 24, far from RemoveTask at offset 5. Moving it up beside RemoveTask would shift the
// eighteen rows in between.
TEST(LayoutKindSlotOrderTest, IQuiGantt)
{
    // The begin time breaks the get and set pattern: GetBeginTime, at offset 8, is followed by
    // AddToBeginTime at 9, where the end time has SetEndTime. The row has to name the member the
    // interface declares, so it should not be altered to match its neighbours.
    ExpectSlotOrder<IQuiGantt>("IQuiGantt", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiGantt, GetGanttPainter),
                                   QXV_SLOT(IQuiGantt, GetPainterManager),
                                   QXV_SLOT(IQuiGantt, GetClickHandler),
                                   QXV_SLOT(IQuiGantt, SetClickHandler),
                                   QXV_SLOT(IQuiGantt, AddTask),
                                   QXV_SLOT(IQuiGantt, RemoveTask),
                                   QXV_SLOT(IQuiGantt, GetTaskName),
                                   QXV_SLOT(IQuiGantt, SetTaskName),
                                   QXV_SLOT(IQuiGantt, GetBeginTime),
                                   QXV_SLOT(IQuiGantt, AddToBeginTime),
                                   QXV_SLOT(IQuiGantt, GetEndTime),
                                   QXV_SLOT(IQuiGantt, SetEndTime),
                                   QXV_SLOT(IQuiGantt, GetTaskNote),
                                   QXV_SLOT(IQuiGantt, SetTaskNote),
                                   QXV_SLOT(IQuiGantt, GetSecondBeginTime),
                                   QXV_SLOT(IQuiGantt, SetSecondBeginTime),
                                   QXV_SLOT(IQuiGantt, GetSecondEndTime),
                                   QXV_SLOT(IQuiGantt, SetSecondEndTime),
                                   QXV_SLOT(IQuiGantt, GetTaskNumber),
                                   QXV_SLOT(IQuiGantt, SetTaskNumber),
                                   QXV_SLOT(IQuiGantt, IsExpanded),
                                   QXV_SLOT(IQuiGantt, SetExpanded),
                                   QXV_SLOT(IQuiGantt, GetParentTask),
                                   QXV_SLOT(IQuiGantt, SetParentTask),
                                   QXV_SLOT(IQuiGantt, RemoveAllTasks),
                               });
}

// This kind starts from kQuiControlSlots, not from the X or Y count used by the other control
// kinds here. Operations that those two control interfaces add are thus not ahead of its rows.
TEST(LayoutKindSlotOrderTest, IQuiGraphPlotter)
{
    // The rows are set two to a line, and the order runs left to right and then down.
    // GetCreationObject is offset 0, SetCreationObject 1 and GetToolObject 2. Reading down a
    // column would give a wrong order. Since some lines pair unrelated operations, such as
    // GetCommandHistory at 4 with GetGridStep at 5, inserting one row means laying out the later
    // lines again. SaveGraph ends the list at offset 28.
    ExpectSlotOrder<IQuiGraphPlotter>(
        "IQuiGraphPlotter", kQuiControlSlots,
        {
            QXV_SLOT(IQuiGraphPlotter, GetCreationObject), QXV_SLOT(IQuiGraphPlotter, SetCreationObject),
            QXV_SLOT(IQuiGraphPlotter, GetToolObject),     QXV_SLOT(IQuiGraphPlotter, SetToolObject),
            QXV_SLOT(IQuiGraphPlotter, GetCommandHistory), QXV_SLOT(IQuiGraphPlotter, GetGridStep),
            QXV_SLOT(IQuiGraphPlotter, SetGridStep),       QXV_SLOT(IQuiGraphPlotter, GetGridBytes),
            QXV_SLOT(IQuiGraphPlotter, SetGridBytes),      QXV_SLOT(IQuiGraphPlotter, GetRoot),
            QXV_SLOT(IQuiGraphPlotter, AddObject),         QXV_SLOT(IQuiGraphPlotter, DeleteObject),
            QXV_SLOT(IQuiGraphPlotter, OffsetObjects),     QXV_SLOT(IQuiGraphPlotter, AlignObjectsToGrid),
            QXV_SLOT(IQuiGraphPlotter, FlipObjects),       QXV_SLOT(IQuiGraphPlotter, OffsetSelection),
            QXV_SLOT(IQuiGraphPlotter, AlignSelection),    QXV_SLOT(IQuiGraphPlotter, AlignSelectionToGrid),
            QXV_SLOT(IQuiGraphPlotter, SameSizeSelection), QXV_SLOT(IQuiGraphPlotter, SpaceSelection),
            QXV_SLOT(IQuiGraphPlotter, SpaceSelection2),   QXV_SLOT(IQuiGraphPlotter, FlipSelection),
            QXV_SLOT(IQuiGraphPlotter, DeleteSelection),   QXV_SLOT(IQuiGraphPlotter, GetSnapOption),
            QXV_SLOT(IQuiGraphPlotter, SetSnapOption),     QXV_SLOT(IQuiGraphPlotter, GetCursor),
            QXV_SLOT(IQuiGraphPlotter, SetCursor),         QXV_SLOT(IQuiGraphPlotter, LoadGraph),
            QXV_SLOT(IQuiGraphPlotter, SaveGraph),
        });
}

// The box's option pairs are named apart from IQuiControlX's, which keep their own slots.
TEST(LayoutKindSlotOrderTest, IQuiBox)
{
    // The repeated operations stand before two of the functions they repeat. GetBoxOptionCAgain is
    // offset 18 and GetBoxOptionC 21; CreateItemIteratorAgain is 20 and CreateItemIterator 22.
    // Each has a distinct name and so a distinct slot, and removing the repeats as duplicates
    // would move the last two rows up by four. The rows count from kQuiBoxBaseSlots, so the box
    // base's chooser and item operations come earlier in the table and are not listed again.
    ExpectSlotOrder<IQuiBox>(
        "IQuiBox", kQuiBoxBaseSlots,
        {
            QXV_SLOT(IQuiBox, GetLayouter),
            QXV_SLOT(IQuiBox, SetLayouter),
            QXV_SLOT(IQuiBox, GetInterval),
            QXV_SLOT(IQuiBox, SetInterval),
            QXV_SLOT(IQuiBox, GetSeatWeight),
            QXV_SLOT(IQuiBox, SetSeatWeight),
            QXV_SLOT(IQuiBox, GetBoxOptionA),
            QXV_SLOT(IQuiBox, SetBoxOptionA),
            QXV_SLOT(IQuiBox, GetBoxOptionB),
            QXV_SLOT(IQuiBox, SetBoxOptionB),
            QXV_SLOT(IQuiBox, GetEllipsisByte),
            QXV_SLOT(IQuiBox, SetEllipsisByte),
            QXV_SLOT(IQuiBox, GetEllipsisSeat),
            QXV_SLOT(IQuiBox, GetEllipsisControl),
            QXV_SLOT(IQuiBox, SetEllipsisControl),
            QXV_SLOT(IQuiBox, IsAutoSize),
            QXV_SLOT(IQuiBox, SetAutoSize),
            // Four operations repeated in slots of their own: the first IQuiControlX operation,
            // GetBoxOptionC, the IQuiControlX operation before Redraw and CreateItemIterator.
            QXV_SLOT(IQuiBox, SetHorzHintAgain),
            QXV_SLOT(IQuiBox, GetBoxOptionCAgain),
            QXV_SLOT(IQuiBox, ReservedFAgain),
            QXV_SLOT(IQuiBox, CreateItemIteratorAgain),
            QXV_SLOT(IQuiBox, GetBoxOptionC),
            QXV_SLOT(IQuiBox, CreateItemIterator),
        });
}

// Item operations are listed here and not in the flip base, whose rows deal with pages, ranges and
// layout. They start at kQuiFlipBaseSlots, so a change to the base moves AddItem and the eleven
// rows after it.
TEST(LayoutKindSlotOrderTest, IQuiFlip)
{
    ExpectSlotOrder<IQuiFlip>("IQuiFlip", kQuiFlipBaseSlots,
                              {
                                  QXV_SLOT(IQuiFlip, AddItem),
                                  QXV_SLOT(IQuiFlip, InsertItem),
                                  QXV_SLOT(IQuiFlip, RemoveItem),
                                  QXV_SLOT(IQuiFlip, GetItem),
                                  QXV_SLOT(IQuiFlip, SetItem),
                                  QXV_SLOT(IQuiFlip, GetItemSeat),
                                  QXV_SLOT(IQuiFlip, IsPlaying),
                                  QXV_SLOT(IQuiFlip, Play),
                                  QXV_SLOT(IQuiFlip, Stop),
                                  QXV_SLOT(IQuiFlip, GetArrangeSetting),
                                  QXV_SLOT(IQuiFlip, IsAutoSize),
                                  QXV_SLOT(IQuiFlip, SetAutoSize),
                              });
}

// Shared by the arrow, bar, slider and frame, whose tests begin at kQuiScrollBaseSlots. A sixth
// operation added here would push the own rows of all four down by one.
TEST(LayoutKindSlotOrderTest, IQuiScrollBase)
{
    ExpectSlotOrder<IQuiScrollBase>("IQuiScrollBase", kQuiControlXSlots,
                                    {
                                        QXV_SLOT(IQuiScrollBase, SetScroller),
                                        QXV_SLOT(IQuiScrollBase, RemoveScroller),
                                        QXV_SLOT(IQuiScrollBase, IsProportional),
                                        QXV_SLOT(IQuiScrollBase, SetProportional),
                                        QXV_SLOT(IQuiScrollBase, AddScrollerOf),
                                    });
}

TEST(LayoutKindSlotOrderTest, IQuiScroller)
{
    // The ignored operations still hold offsets 0 to 4, and GetSmooth is at 5 only because of
    // them. Dropping them as unused would move the fourteen working rows up by five.
    // RemoveScroller, IsProportional and SetProportional share their names with the scroll base,
    // but this kind counts from kQuiControlYSlots and lists them as its own at offsets 16 to 18,
    // where the base has them at 1 to 3. The rows run left to right, two to a line.
    ExpectSlotOrder<IQuiScroller>(
        "IQuiScroller", kQuiControlYSlots,
        {
            // Five operations accepted and ignored.
            QXV_SLOT(IQuiScroller, ReservedA),        QXV_SLOT(IQuiScroller, ReservedB),
            QXV_SLOT(IQuiScroller, ReservedC),        QXV_SLOT(IQuiScroller, ReservedD),
            QXV_SLOT(IQuiScroller, ReservedE),        QXV_SLOT(IQuiScroller, GetSmooth),
            QXV_SLOT(IQuiScroller, SetSmooth),        QXV_SLOT(IQuiScroller, GetSmoothStep),
            QXV_SLOT(IQuiScroller, SetSmoothStep),    QXV_SLOT(IQuiScroller, GetTimerInterval),
            QXV_SLOT(IQuiScroller, SetTimerInterval), QXV_SLOT(IQuiScroller, GetWheelMode),
            QXV_SLOT(IQuiScroller, SetWheelMode),     QXV_SLOT(IQuiScroller, GetSplitWheel),
            QXV_SLOT(IQuiScroller, SetSplitWheel),    QXV_SLOT(IQuiScroller, AddScroller),
            QXV_SLOT(IQuiScroller, RemoveScroller),   QXV_SLOT(IQuiScroller, IsProportional),
            QXV_SLOT(IQuiScroller, SetProportional),
        });
}

TEST(LayoutKindSlotOrderTest, IQuiScrollArrow)
{
    // Five plain get and set pairs, so a pair's getter is at twice its position counted from zero:
    // GetStep, in the third pair, is offset 4. The scroll base's proportional pair is already
    // behind the starting count.
    ExpectSlotOrder<IQuiScrollArrow>("IQuiScrollArrow", kQuiScrollBaseSlots,
                                     {
                                         QXV_SLOT(IQuiScrollArrow, GetControl),
                                         QXV_SLOT(IQuiScrollArrow, SetControl),
                                         QXV_SLOT(IQuiScrollArrow, GetDirection),
                                         QXV_SLOT(IQuiScrollArrow, SetDirection),
                                         QXV_SLOT(IQuiScrollArrow, GetStep),
                                         QXV_SLOT(IQuiScrollArrow, SetStep),
                                         QXV_SLOT(IQuiScrollArrow, GetRepeatInterval),
                                         QXV_SLOT(IQuiScrollArrow, SetRepeatInterval),
                                         QXV_SLOT(IQuiScrollArrow, IsAutoDisable),
                                         QXV_SLOT(IQuiScrollArrow, SetAutoDisable),
                                     });
}

TEST(LayoutKindSlotOrderTest, IQuiScrollBar)
{
    // GetArrow and GetSlider stand between the front and back control pairs, with no setters of
    // their own. The last two rows look like a pair but are named apart, GetSliderState at offset
    // 9 and SetSliderOption at 10.
    ExpectSlotOrder<IQuiScrollBar>("IQuiScrollBar", kQuiScrollBaseSlots,
                                   {
                                       QXV_SLOT(IQuiScrollBar, GetFrontControl),
                                       QXV_SLOT(IQuiScrollBar, SetFrontControl),
                                       QXV_SLOT(IQuiScrollBar, GetArrow),
                                       QXV_SLOT(IQuiScrollBar, GetSlider),
                                       QXV_SLOT(IQuiScrollBar, GetBackControl),
                                       QXV_SLOT(IQuiScrollBar, SetBackControl),
                                       QXV_SLOT(IQuiScrollBar, GetTrackSeat),
                                       QXV_SLOT(IQuiScrollBar, GetTrackControl),
                                       QXV_SLOT(IQuiScrollBar, SetTrackControl),
                                       QXV_SLOT(IQuiScrollBar, GetSliderState),
                                       QXV_SLOT(IQuiScrollBar, SetSliderOption),
                                   });
}

TEST(LayoutKindSlotOrderTest, IQuiScrollSlider)
{
    // Before, thumb and after each take three slots in the same order: seat, control getter,
    // control setter. The getter for the control is therefore at offset 1, 4 or 7. The page and
    // overhang setters follow at 9 to 11, and the layout option pair ends the list.
    ExpectSlotOrder<IQuiScrollSlider>("IQuiScrollSlider", kQuiScrollBaseSlots,
                                      {
                                          QXV_SLOT(IQuiScrollSlider, GetBeforeSeat),
                                          QXV_SLOT(IQuiScrollSlider, GetBeforeControl),
                                          QXV_SLOT(IQuiScrollSlider, SetBeforeControl),
                                          QXV_SLOT(IQuiScrollSlider, GetThumbSeat),
                                          QXV_SLOT(IQuiScrollSlider, GetThumbControl),
                                          QXV_SLOT(IQuiScrollSlider, SetThumbControl),
                                          QXV_SLOT(IQuiScrollSlider, GetAfterSeat),
                                          QXV_SLOT(IQuiScrollSlider, GetAfterControl),
                                          QXV_SLOT(IQuiScrollSlider, SetAfterControl),
                                          QXV_SLOT(IQuiScrollSlider, SetPageBack),
                                          QXV_SLOT(IQuiScrollSlider, SetPageForward),
                                          QXV_SLOT(IQuiScrollSlider, SetOverhang),
                                          QXV_SLOT(IQuiScrollSlider, GetLayoutOption),
                                          QXV_SLOT(IQuiScrollSlider, SetLayoutOption),
                                      });
}

TEST(LayoutKindSlotOrderTest, IQuiScrollFrame)
{
    // The content control pair is in the middle of the list, at offsets 8 and 9, after the bars
    // and cells. The names at the end are close to each other and easy to mix up: ReplaceWrapper
    // 14, ReplaceBarWrapper 15, WrapBar 16 and WrapScroller 17.
    ExpectSlotOrder<IQuiScrollFrame>("IQuiScrollFrame", kQuiScrollBaseSlots,
                                     {
                                         QXV_SLOT(IQuiScrollFrame, GetHorzScrollBar),
                                         QXV_SLOT(IQuiScrollFrame, GetVertScrollBar),
                                         QXV_SLOT(IQuiScrollFrame, GetDiagonalArrow),
                                         QXV_SLOT(IQuiScrollFrame, SetBarCellsValue),
                                         QXV_SLOT(IQuiScrollFrame, GetScroller),
                                         QXV_SLOT(IQuiScrollFrame, GetScrollerCell),
                                         QXV_SLOT(IQuiScrollFrame, GetBarCell),
                                         QXV_SLOT(IQuiScrollFrame, GetCornerCell),
                                         QXV_SLOT(IQuiScrollFrame, GetControl),
                                         QXV_SLOT(IQuiScrollFrame, SetControl),
                                         QXV_SLOT(IQuiScrollFrame, ShowDiagonalArrow),
                                         QXV_SLOT(IQuiScrollFrame, HideDiagonalArrow),
                                         QXV_SLOT(IQuiScrollFrame, IsDiagonalSplit),
                                         QXV_SLOT(IQuiScrollFrame, SetDiagonalSplit),
                                         QXV_SLOT(IQuiScrollFrame, ReplaceWrapper),
                                         QXV_SLOT(IQuiScrollFrame, ReplaceBarWrapper),
                                         QXV_SLOT(IQuiScrollFrame, WrapBar),
                                         QXV_SLOT(IQuiScrollFrame, WrapScroller),
                                     });
}

TEST(LayoutKindSlotOrderTest, IQuiSash)
{
    // The sash adds one pair to the wrapper base, getter first. With two rows a swap is the
    // likeliest slip, and it would turn a read into a write for a caller that goes by slot.
    ExpectSlotOrder<IQuiSash>("IQuiSash", kQuiControlYSlots,
                              {
                                  QXV_SLOT(IQuiSash, GetPassToContent),
                                  QXV_SLOT(IQuiSash, SetPassToContent),
                              });
}

TEST(LayoutKindSlotOrderTest, IQuiRuler)
{
    // The direction pair closes the list at offsets 5 and 6, after the thumb. In the scroll arrow
    // the same two names are at 2 and 3 and count from another base, so neither position carries
    // over.
    ExpectSlotOrder<IQuiRuler>("IQuiRuler", kQuiControlXSlots,
                               {
                                   QXV_SLOT(IQuiRuler, GetPainter),
                                   QXV_SLOT(IQuiRuler, GetPainterManager),
                                   QXV_SLOT(IQuiRuler, GetThumbSeat),
                                   QXV_SLOT(IQuiRuler, GetThumbControl),
                                   QXV_SLOT(IQuiRuler, SetThumbControl),
                                   QXV_SLOT(IQuiRuler, GetDirection),
                                   QXV_SLOT(IQuiRuler, SetDirection),
                               });
}

TEST(LayoutKindSlotOrderTest, IQuiRadioGroup)
{
    // The chooser pair belongs to the group itself and starts at kQuiControlYSlots. The box base
    // and list base declare pairs with the same names, but those are separate slots in unrelated
    // lists.
    ExpectSlotOrder<IQuiRadioGroup>("IQuiRadioGroup", kQuiControlYSlots,
                                    {
                                        QXV_SLOT(IQuiRadioGroup, GetChooser),
                                        QXV_SLOT(IQuiRadioGroup, SetChooser),
                                    });
}

} // namespace
