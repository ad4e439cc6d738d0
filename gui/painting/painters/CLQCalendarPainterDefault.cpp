#include "gui/painting/painters/CLQCalendarPainterDefault.h"

#include <algorithm>
#include <new>

#include "BD/IBDCalendar.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidget2.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"

// One cell of the context's calendar (the month grid, IBDCalendar): its day kind is the
// cell's first user byte. Without a calendar, or for a widget id outside the grid, no cell
// has a kind, a selection or a date.
struct CalendarPainterCell
{
    IBDCalendar* calendar; // borrowed; null for none
    uint8_t cell;          // IBDCalendar::kNoCell outside the grid

    uint8_t DayKind() const { return calendar != nullptr ? calendar->GetCellByte1(cell) : 0; }
    bool InMonth() const { return calendar != nullptr && calendar->IsCellInMonth(cell); }
    bool Working() const { return calendar != nullptr && calendar->IsWorkingDay(cell); }
    bool Selected() const { return calendar != nullptr && calendar->IsSelected(cell); }
    bool Today() const { return calendar != nullptr && calendar->IsCellToday(cell); }
    bool BeforeToday() const { return calendar != nullptr && calendar->IsCellBeforeToday(cell); }
};

namespace {

constexpr uint32_t kWorkingDayText = 0xFF000000;
constexpr uint32_t kFreeDayText = 0xFF0000FA;
constexpr uint32_t kOtherMonthText = 0xFF98AC98;
// The day-kind table grows by this many entries at a time.
constexpr size_t kDayKindStep = 16;

// The cell index is the cell widget's id.
CalendarPainterCell CellOf(void* item, IGPWidget* widget)
{
    const uint32_t id = widget != nullptr ? static_cast<IGPWidget2*>(widget)->GetId() : IBDCalendar::kNoCell;
    const auto cell = id < IBDCalendar::kCellCount ? static_cast<uint8_t>(id) : IBDCalendar::kNoCell;
    return {static_cast<IBDCalendar*>(item), cell};
}

} // namespace

CGPBrush* CLQCalendarPainterDefault::FindDayKindBrush(uint8_t kind) const
{
    const auto found = std::lower_bound(m_dayKindBrushes.begin(), m_dayKindBrushes.end(), kind,
                                        [](const DayKindBrush& entry, uint8_t k) { return entry.kind < k; });
    return found != m_dayKindBrushes.end() && found->kind == kind ? found->brush.get() : nullptr;
}

CGPBrush* CLQCalendarPainterDefault::GetDayKindBrush(uint8_t kind, bool create)
{
    if (CGPBrush* brush = FindDayKindBrush(kind))
        return brush;
    if (!create)
        return nullptr;
    std::unique_ptr<CGPBrush> brush(new (std::nothrow) CGPBrush());
    if (brush == nullptr)
        return nullptr;
    if (m_dayKindBrushes.size() == m_dayKindBrushes.capacity())
        m_dayKindBrushes.reserve(m_dayKindBrushes.size() + kDayKindStep);
    const auto at = std::lower_bound(m_dayKindBrushes.begin(), m_dayKindBrushes.end(), kind,
                                     [](const DayKindBrush& entry, uint8_t k) { return entry.kind < k; });
    return m_dayKindBrushes.insert(at, DayKindBrush{kind, std::move(brush)})->brush.get();
}

CGPBrush* CLQCalendarPainterDefault::GetSelectedDayBrush()
{
    if (m_selectedDayBrush == nullptr)
        m_selectedDayBrush.reset(new (std::nothrow) CGPBrush());
    return m_selectedDayBrush.get();
}

CGPBrush* CLQCalendarPainterDefault::GetSelectedTodayBrush()
{
    if (m_selectedTodayBrush == nullptr)
        m_selectedTodayBrush.reset(new (std::nothrow) CGPBrush());
    return m_selectedTodayBrush.get();
}

CGPPen* CLQCalendarPainterDefault::GetTodayPen()
{
    if (m_todayPen == nullptr)
        m_todayPen.reset(new (std::nothrow) CGPPen());
    return m_todayPen.get();
}

void CLQCalendarPainterDefault::PrepareChild(IGPWidget* owner, CGPFont* font, void* item)
{
    if (font == nullptr)
        return;
    const CalendarPainterCell cell = CellOf(item, owner);
    if (!cell.InMonth())
        font->SetTextColor(kOtherMonthText);
    else
        font->SetTextColor(cell.Working() ? kWorkingDayText : kFreeDayText);
    if (cell.BeforeToday())
        font->SetBold(true);
}

void CLQCalendarPainterDefault::DrawDayMarks(IGPSurface& surface, const CGPRect& rect,
                                             const CalendarPainterCell& cell) const
{
    const bool today = cell.Today();
    if (cell.Selected()) {
        const CGPBrush* brush =
            m_selectedTodayBrush != nullptr && today ? m_selectedTodayBrush.get() : m_selectedDayBrush.get();
        if (brush != nullptr)
            surface.FillEllipse(rect.left, rect.top, rect.right, rect.bottom, brush);
    }
    if (m_todayPen != nullptr && today)
        surface.DrawEllipse(rect.left, rect.top, rect.right, rect.bottom, m_todayPen.get());
}

// What a cell gets, in order:
//   the cell's day kind has a brush   the rectangle filled with it
//   hovered (mouse state non-zero)    the styled brush as the inscribed ellipse; nothing more
//   no day-kind brush was used        the rectangle filled with the styled brush
//   the selected cell                 the inscribed ellipse filled with the selected-today
//                                     brush when requested and the cell is today, else the
//                                     selected-day brush when requested
//   today, the today pen requested    the inscribed ellipse outlined with it
void CLQCalendarPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (!m_enabled || surface == nullptr || rect == nullptr)
        return;
    const CalendarPainterCell cell =
        CellOf(context != nullptr ? context->item : nullptr, context != nullptr ? context->widget : nullptr);
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    const CGPBrush* dayKind = FindDayKindBrush(cell.DayKind());
    if (dayKind != nullptr)
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, dayKind);
    CGPBrush styled;
    if (state != nullptr && state->mouseState != 0) {
        ApplyBrush(state, &styled);
        surface->FillEllipse(rect->left, rect->top, rect->right, rect->bottom, &styled);
        return;
    }
    if (dayKind == nullptr)
        FillWithStyle(surface, state, rect, &styled, 0, false);
    DrawDayMarks(*surface, *rect, cell);
}
