/*
 * Forwards the public calendar interface to a calendar widget and keeps no calendar state of its
 * own. Each call of the inner object fetches the widget again through the owner, so once it is
 * gone the direct getters answer null or false and the setters do nothing. Texts and the header
 * row are also handed out as controls, made or found from the widget or seat that the calendar
 * names.
 */
#include "gui/controls/composite/CQuiCalendar.h"

#include <cstring>
#include <new>

#include "GP/IGPPainter.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The header takes one of these two rows of the grid: 0 when it is on top, 6 when it is at the
// bottom.
constexpr int32_t kCalendarHeaderTopRow = 0;
constexpr int32_t kCalendarHeaderBottomRow = 6;

} // namespace

IQuiControl* CQuiCalendar::Create(IBDValueList*, const DateTimeTexts& texts)
{
    // Only the label maker is taken from the texts; a failed allocation passes null to
    // AttachNewControl.
    return AttachNewControl<CQuiCalendar>(new (std::nothrow) CLQCalendar(texts.makeLabel, 1));
}

CQuiCalendar::CQuiCalendar(CLQCalendar* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiCalendar::CQuiCalendarImpl::GetPainter()
{
    CLQCalendar* calendar = m_owner->Calendar();
    IGPPainter* painter = calendar != nullptr ? CGPPainterManager::GetWidgetPainter(calendar, 0) : nullptr;
    const char* type = painter != nullptr ? painter->GetTypeName() : nullptr;
    // Hands the painter out only when its type name is exactly "calendar"; a painter of another
    // type answers null. The null check must come first, since strcmp needs a real string.
    return type != nullptr && std::strcmp(type, "calendar") == 0 ? painter : nullptr;
}

IGPPainterManager* CQuiCalendar::CQuiCalendarImpl::GetPainterManager()
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? calendar->GetPainterManager() : nullptr;
}

IBDCalendar* CQuiCalendar::CQuiCalendarImpl::GetCalendarData()
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? calendar->GetCalendar() : nullptr;
}

IGPWidgetSeat* CQuiCalendar::CQuiCalendarImpl::GetHeaderCell(uint8_t column)
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? calendar->GetHeaderCell(column) : nullptr;
}

IGPWidgetSeat* CQuiCalendar::CQuiCalendarImpl::GetHeaderRow()
{
    CLQCalendar* calendar = m_owner->Calendar();
    if (calendar == nullptr)
        return nullptr;
    // The row is worked out at each call and not kept, because SetHeaderOnTop can change the
    // header's side between calls.
    return calendar->GetRow(calendar->IsHeaderOnTop() ? kCalendarHeaderTopRow : kCalendarHeaderBottomRow);
}

// The texts are statics of the library's engine; one of another engine has no control.
IQuiControl* CQuiCalendar::CQuiCalendarImpl::GetHeaderLabel(int32_t column)
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? StaticPartControl(calendar->GetHeaderWidget(column), "static") : nullptr;
}

IQuiControl* CQuiCalendar::CQuiCalendarImpl::GetHeaderRowControl()
{
    // Goes through GetHeaderRow, so it asks the row the header occupies now and not a fixed one.
    return SeatControlOf(GetHeaderRow());
}

void CQuiCalendar::CQuiCalendarImpl::SetHeaderRowControl(IQuiControl* control)
{
    // The control goes to the row that holds the header at the time of the call; without a
    // calendar there is no row and the control is ignored.
    if (IGPWidgetSeat* row = GetHeaderRow())
        SeatSetControl(row, control);
}

bool CQuiCalendar::CQuiCalendarImpl::IsHeaderOnTop()
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr && calendar->IsHeaderOnTop();
}

void CQuiCalendar::CQuiCalendarImpl::SetHeaderOnTop(bool top)
{
    if (CLQCalendar* calendar = m_owner->Calendar())
        calendar->SetHeaderOnTop(top);
}

IQuiControl* CQuiCalendar::CQuiCalendarImpl::GetDayLabel(int32_t week, int32_t column)
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? StaticPartControl(calendar->GetDayWidget(week, column), "static") : nullptr;
}

IGPWidgetSeat* CQuiCalendar::CQuiCalendarImpl::GetDayCell(uint8_t week, int32_t column)
{
    CLQCalendar* calendar = m_owner->Calendar();
    return calendar != nullptr ? calendar->GetDayCell(week, column) : nullptr;
}

// The first day cell and the last, wherever the header row is.
bool CQuiCalendar::CQuiCalendarImpl::HasOutsideCells()
{
    CLQCalendar* calendar = m_owner->Calendar();
    // Answers from the calendar's IsHidingOtherMonths setting and inspects no cell itself;
    // SetMarkOutside is the setter on this interface that reaches the matching SetHideOtherMonths.
    return calendar != nullptr && calendar->IsHidingOtherMonths();
}

void CQuiCalendar::CQuiCalendarImpl::SetMarkOutside(bool mark)
{
    if (CLQCalendar* calendar = m_owner->Calendar())
        calendar->SetHideOtherMonths(mark);
}
