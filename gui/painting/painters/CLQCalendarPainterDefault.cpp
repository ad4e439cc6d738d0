#include "gui/painting/painters/CLQCalendarPainterDefault.h"

#include <algorithm>
#include <new>

#include "BD/CBDCalendar.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidget2.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"

namespace {

constexpr uint32_t kWorkingDayText = 0xFF000000;
constexpr uint32_t kFreeDayText = 0xFF0000FA;
constexpr uint32_t kOtherMonthText = 0xFF98AC98;
// The day-kind table grows by this many entries at a time.
constexpr size_t kDayKindStep = 16;

// The calendar of a call without one: no cell has a kind, a selection or a date.
class NoCalendar final : public CBDCalendar
{
public:
    uint8_t GetDayKind(int32_t) override { return 0; }
    bool IsInShownMonth(int32_t) override { return false; }
    bool IsWorkingDay(int32_t) override { return false; }
    bool IsSelectedCell(int32_t) override { return false; }
    bool IsToday(int32_t) override { return false; }
    bool IsBeforeToday(int32_t) override { return false; }
    int32_t GetDayNumber(int32_t) override { return 0; }
    void SelectCell(int32_t) override {}
    void GetSelectedDate(int32_t*, int32_t*, int32_t*) override {}
    void SetNotifier(CBDCalendarNotifier*) override {}
};

CBDCalendar& CalendarOf(void* item)
{
    static NoCalendar none;
    return item != nullptr ? *static_cast<CBDCalendar*>(item) : none;
}

// The cell index is the cell widget's id.
int32_t CellOf(IGPWidget* widget)
{
    return widget != nullptr ? static_cast<int32_t>(static_cast<IGPWidget2*>(widget)->GetId()) : -1;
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
    CBDCalendar& calendar = CalendarOf(item);
    const int32_t cell = CellOf(owner);
    if (!calendar.IsInShownMonth(cell))
        font->SetTextColor(kOtherMonthText);
    else
        font->SetTextColor(calendar.IsWorkingDay(cell) ? kWorkingDayText : kFreeDayText);
    if (calendar.IsBeforeToday(cell))
        font->SetBold(true);
}

void CLQCalendarPainterDefault::DrawDayMarks(IGPSurface& surface, const CGPRect& rect, CBDCalendar& calendar,
                                             int32_t cell) const
{
    const bool today = calendar.IsToday(cell);
    if (calendar.IsSelectedCell(cell)) {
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
    CBDCalendar& calendar = CalendarOf(context != nullptr ? context->item : nullptr);
    const int32_t cell = CellOf(context != nullptr ? context->widget : nullptr);
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    const CGPBrush* dayKind = FindDayKindBrush(calendar.GetDayKind(cell));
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
    DrawDayMarks(*surface, *rect, calendar, cell);
}
