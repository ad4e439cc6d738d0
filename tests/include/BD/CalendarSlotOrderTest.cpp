/*
 * Pins the order of the virtual functions in the month grid, its notifier and the Gantt task. The
 * grid and the task are counted from slot 31, because the slots before that belong to the
 * data-object operations they share; the notifier starts at 0. A virtual function added to or
 * removed from that shared part moves both tables, and both starting numbers then have to change
 * together.
 */
#include <gtest/gtest.h>

#include "BD/CBDCalendarNotifier.h"
#include "BD/IBDCalendar.h"
#include "BD/IBDGanttTask.h"
#include "include/support/VirtualSlot.h"

// The slot order of the month grid, its notifier and the Gantt task, after the data-object
// operations; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// The rows read left to right, then down: GetYear is slot 31, SetYear 32, GetMonth 33. The 26 rows
// end with GetCellBag at slot 56.
TEST(CalendarSlotOrderTest, IBDCalendar)
{
    ExpectSlotOrder<IBDCalendar>(
        "IBDCalendar", 31,
        {
            QXV_SLOT(IBDCalendar, GetYear),         QXV_SLOT(IBDCalendar, SetYear),
            QXV_SLOT(IBDCalendar, GetMonth),        QXV_SLOT(IBDCalendar, SetMonth),
            QXV_SLOT(IBDCalendar, GetLeadShift),    QXV_SLOT(IBDCalendar, SetLeadShift),
            QXV_SLOT(IBDCalendar, FindCell),        QXV_SLOT(IBDCalendar, GetCellDate),
            QXV_SLOT(IBDCalendar, GetSelectedDate), QXV_SLOT(IBDCalendar, GetCellDay),
            QXV_SLOT(IBDCalendar, IsCellYesterday), QXV_SLOT(IBDCalendar, IsCellToday),
            QXV_SLOT(IBDCalendar, IsCellTomorrow),  QXV_SLOT(IBDCalendar, IsCellBeforeToday),
            QXV_SLOT(IBDCalendar, IsCellInMonth),   QXV_SLOT(IBDCalendar, IsSelected),
            QXV_SLOT(IBDCalendar, SetSelected),     QXV_SLOT(IBDCalendar, SelectDay),
            QXV_SLOT(IBDCalendar, IsWorkingDay),    QXV_SLOT(IBDCalendar, SetWorkingDay),
            QXV_SLOT(IBDCalendar, ClearWorkingDay), QXV_SLOT(IBDCalendar, GetCellByte1),
            QXV_SLOT(IBDCalendar, SetCellByte1),    QXV_SLOT(IBDCalendar, GetCellByte2),
            QXV_SLOT(IBDCalendar, SetCellByte2),    QXV_SLOT(IBDCalendar, GetCellBag),
        });
}

TEST(CalendarSlotOrderTest, CBDCalendarNotifier)
{
    // A single callback in the first slot, with no inherited operations before it.
    ExpectSlotOrder<CBDCalendarNotifier>("CBDCalendarNotifier", 0,
                                         {
                                             QXV_SLOT(CBDCalendarNotifier, OnCalendarChanged),
                                         });
}

// Twenty rows, from AddChild at slot 31 to RemoveAllChildren at 50. The getters and setters mostly
// alternate, but the partner of GetBeginTime at slot 35 is AddToBeginTime at 36, not a plain
// setter.
TEST(CalendarSlotOrderTest, IBDGanttTask)
{
    ExpectSlotOrder<IBDGanttTask>(
        "IBDGanttTask", 31,
        {
            QXV_SLOT(IBDGanttTask, AddChild),       QXV_SLOT(IBDGanttTask, RemoveChild),
            QXV_SLOT(IBDGanttTask, GetName),        QXV_SLOT(IBDGanttTask, SetName),
            QXV_SLOT(IBDGanttTask, GetBeginTime),   QXV_SLOT(IBDGanttTask, AddToBeginTime),
            QXV_SLOT(IBDGanttTask, GetEndTime),     QXV_SLOT(IBDGanttTask, SetEndTime),
            QXV_SLOT(IBDGanttTask, GetDescription), QXV_SLOT(IBDGanttTask, SetDescription),
            QXV_SLOT(IBDGanttTask, GetBeginTime2),  QXV_SLOT(IBDGanttTask, SetBeginTime2),
            QXV_SLOT(IBDGanttTask, GetEndTime2),    QXV_SLOT(IBDGanttTask, SetEndTime2),
            QXV_SLOT(IBDGanttTask, GetPercent),     QXV_SLOT(IBDGanttTask, SetPercent),
            QXV_SLOT(IBDGanttTask, GetParent),      QXV_SLOT(IBDGanttTask, SetParent),
            QXV_SLOT(IBDGanttTask, HasChildren),    QXV_SLOT(IBDGanttTask, RemoveAllChildren),
        });
}

} // namespace
