#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The calendar painter ("calendar"): the day cells of the calendar widget and the colours
// of their numbers. The calendar widget draws one cell widget per day, whose id is the cell
// index 0..41, with its calendar (IBDCalendar, borrowed) as the context item. The brushes
// and the pen answered belong to the painter and live as long as it. User-interface thread
// only.
class IGPPainterCalendar : public IGPPainter
{
public:
    // 1020.
    virtual int32_t GetKind() = 0;
    // The normal brush of the painter's brush style, made as a simple brush style first
    // when none is set; null when memory runs out.
    virtual CGPBrush* GetNormalBrush() = 0;
    // Borrowed; null when none is set.
    virtual IGPBrushStyle* GetBrushStyle() = 0;
    // Counted replace; null drops the style.
    virtual void SetBrushStyle(IGPBrushStyle* style) = 0;
    // The painter draws only while enabled (the default), and is opaque only then.
    virtual void SetEnabled(bool enabled) = 0;
    // The brush of a day kind; with create a new default brush is made for a kind that has
    // none. Null when absent (and not created) or when memory runs out.
    virtual CGPBrush* GetDayKindBrush(uint8_t kind, bool create) = 0;
    // Each made on its first request (solid opaque black brushes, a default pen); the
    // painter uses them only once they were requested. Null when memory runs out.
    virtual CGPBrush* GetSelectedDayBrush() = 0;
    virtual CGPBrush* GetSelectedTodayBrush() = 0;
    virtual CGPPen* GetTodayPen() = 0;

protected:
    virtual ~IGPPainterCalendar() = default;
};
