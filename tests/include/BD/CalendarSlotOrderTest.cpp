#include <gtest/gtest.h>

#include "BD/CBDCalendar.h"
#include "include/support/VirtualSlot.h"

// The slot order of the month model and its notifier; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(CalendarSlotOrderTest, CBDCalendar)
{
    ExpectSlotOrder<CBDCalendar>("CBDCalendar", 0,
                                 {
                                     QXV_SLOT(CBDCalendar, GetDayKind),
                                     QXV_SLOT(CBDCalendar, IsInShownMonth),
                                     QXV_SLOT(CBDCalendar, IsWorkingDay),
                                     QXV_SLOT(CBDCalendar, IsSelectedCell),
                                     QXV_SLOT(CBDCalendar, IsToday),
                                     QXV_SLOT(CBDCalendar, IsBeforeToday),
                                     QXV_SLOT(CBDCalendar, GetDayNumber),
                                     QXV_SLOT(CBDCalendar, SelectCell),
                                     QXV_SLOT(CBDCalendar, GetSelectedDate),
                                     QXV_SLOT(CBDCalendar, SetNotifier),
                                 });
}

TEST(CalendarSlotOrderTest, CBDCalendarNotifier)
{
    ExpectSlotOrder<CBDCalendarNotifier>("CBDCalendarNotifier", 0,
                                         {
                                             QXV_SLOT(CBDCalendarNotifier, OnCalendarChanged),
                                         });
}

} // namespace
