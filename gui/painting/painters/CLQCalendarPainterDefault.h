#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/IGPPainterCalendar.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQPainterStyleBrush.h"

struct CalendarPainterCell;

// The calendar painter: see IGPPainterCalendar and the table above Draw in the .cpp. A
// missing calendar answers nothing (no day kind, not selected, not today); a missing
// widget reads as cell -1.
class CLQCalendarPainterDefault final : public CLQPainterImpl<IGPPainterCalendar>, public CLQPainterStyleBrush
{
public:
    CLQCalendarPainterDefault() : CLQPainterImpl("calendar", "calendar") {}

    int32_t GetKind() override { return 1020; }
    CGPBrush* GetNormalBrush() override { return CLQPainterStyleBrush::GetNormalBrush(); }
    IGPBrushStyle* GetBrushStyle() override { return CLQPainterStyleBrush::GetBrushStyle(); }
    void SetBrushStyle(IGPBrushStyle* style) override { CLQPainterStyleBrush::SetBrushStyle(style); }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    CGPBrush* GetDayKindBrush(uint8_t kind, bool create) override;
    CGPBrush* GetSelectedDayBrush() override;
    CGPBrush* GetSelectedTodayBrush() override;
    CGPPen* GetTodayPen() override;

    // Colours the day number of the cell widget (owner) from the calendar (item).
    void PrepareChild(IGPWidget* owner, CGPFont* font, void* item) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    bool IsOpaque(IGPWidget*) override { return m_enabled; }

private:
    // Kept sorted by kind; the brush is owned and keeps its address while the table grows.
    struct DayKindBrush
    {
        uint8_t kind;
        std::unique_ptr<CGPBrush> brush;
    };

    // The brush registered for the kind, or null.
    CGPBrush* FindDayKindBrush(uint8_t kind) const;
    // The selection and today marks of a cell that is not hovered.
    void DrawDayMarks(IGPSurface& surface, const CGPRect& rect, const CalendarPainterCell& cell) const;

    bool m_enabled = true;
    std::unique_ptr<CGPBrush> m_selectedDayBrush;   // owned; null until requested
    std::unique_ptr<CGPBrush> m_selectedTodayBrush; // owned; null until requested
    std::unique_ptr<CGPPen> m_todayPen;             // owned; null until requested
    std::vector<DayKindBrush> m_dayKindBrushes;
};
