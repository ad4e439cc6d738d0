#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

class IBDGanttTask;

// The Gantt chart's painter: a task table on the left, the time axis and one bar per task
// on the right. The root task (IBDGanttTask, borrowed) is the context item; per-task
// drawing state lives in each task's attribute bag. Made directly by the Gantt control,
// not registered by name. Its arrange-adjuster part answers the chart's preferred size as
// of the last drawing. Texts are copied, cut to fit; user-interface thread only.
class IGPPainterGantt : public IGPPainter
{
public:
    // 8003.
    virtual int32_t GetKind() = 0;
    virtual void SetFrameWidths(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // The outer frame and the line under the header; 0xFF800000 by default.
    virtual uint32_t GetFrameColor() = 0;
    virtual void SetFrameColor(uint32_t color) = 0;
    // 0x01010001 (the default) for none.
    virtual uint32_t GetBackgroundColor() = 0;
    virtual void SetBackgroundColor(uint32_t color) = 0;
    virtual uint32_t GetAxisLineColor() = 0;
    virtual void SetAxisLineColor(uint32_t color) = 0;
    virtual uint32_t GetAxisWeekendFillColor() = 0;
    virtual void SetAxisWeekendFillColor(uint32_t color) = 0;
    virtual uint32_t GetAxisWeekLineColor() = 0;
    virtual void SetAxisWeekLineColor(uint32_t color) = 0;
    // The week labels' separators after the year, the month and the day (16 bytes each).
    virtual void SetFirstSeparator(const char* text) = 0;
    virtual void SetSecondSeparator(const char* text) = 0;
    virtual void SetThirdSeparator(const char* text) = 0;
    // Sunday first, 16 bytes each; a null name keeps its text.
    virtual void SetWeekdayNames(const char* sunday, const char* monday, const char* tuesday,
                                 const char* wednesday, const char* thursday, const char* friday,
                                 const char* saturday) = 0;
    // Minutes after midnight, 540 and 1080 by default; each out pointer may be null.
    virtual void GetWorkingDay(int32_t* start, int32_t* end) = 0;
    virtual void SetWorkingDay(int32_t start, int32_t end) = 0;
    virtual bool GetShowPercentColumn() = 0;
    virtual void SetShowPercentColumn(bool show) = 0;
    virtual bool GetRowLines() = 0;
    virtual void SetRowLines(bool rowLines) = 0;
    virtual bool GetShowWeekends() = 0;
    virtual void SetShowWeekends(bool show) = 0;
    // 31 bytes each.
    virtual void SetPercentHeader(const char* text) = 0;
    virtual void SetTaskHeader(const char* text) = 0;
    virtual void SetTimeHeader(const char* text) = 0;
    // Pairs 0..5 (span, done, begin before, begin after, end before, end after); other
    // indexes are ignored, and their get answers false with nothing written.
    virtual bool GetBarColors(int32_t index, uint32_t* top, uint32_t* bottom) = 0;
    virtual void SetBarColors(int32_t index, uint32_t top, uint32_t bottom) = 0;
    // The expander click: the first shown task, depth first, whose expander box holds the
    // point (right and bottom outside) toggles "expanded" and is told it changed; true
    // then, false when no box holds the point. Both arguments borrowed; null answers false.
    virtual bool ClickExpander(const CGPPoint* point, IBDGanttTask* root) = 0;

protected:
    virtual ~IGPPainterGantt() = default;
};
