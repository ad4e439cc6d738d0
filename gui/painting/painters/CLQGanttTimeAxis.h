#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

// The Gantt chart's time axis: the chart's time range laid out in whole weeks of day
// columns, the two header rows (a date label per week, a weekday name per day), weekend
// shading and week lines in the body, and the x position of a time. Times are 64-bit
// seconds in UTC; a day starts at a multiple of 86400 seconds. See note [time axis] in the
// .cpp. Owned by the Gantt painter; user-interface thread only.
class CLQGanttTimeAxis
{
public:
    static constexpr int64_t kDay = 86400;
    // Separators and weekday names keep this many bytes (a cut character is left out).
    static constexpr size_t kShortTextSize = 17;

    CLQGanttTimeAxis();
    virtual ~CLQGanttTimeAxis();

    // The separator after the month and the one after the day of the week labels.
    virtual void SetSecondSeparator(const char* text);
    virtual void SetThirdSeparator(const char* text);
    // The one after the year, and the weekday names, Sunday first (null names keep theirs).
    void SetFirstSeparator(const char* text);
    void SetWeekdayNames(const char* const names[7]);

    int32_t GetCellWidth() const { return m_cellWidth; }
    int32_t GetCellHeight() const { return m_cellHeight; }
    bool GetShowWeekends() const { return m_showWeekends; }
    void SetShowWeekends(bool show) { m_showWeekends = show; }
    uint32_t GetLineColor() const { return m_lineColor; }
    void SetLineColor(uint32_t color) { m_lineColor = color; }
    uint32_t GetWeekendFillColor() const { return m_weekendFillColor; }
    void SetWeekendFillColor(uint32_t color) { m_weekendFillColor = color; }
    uint32_t GetWeekLineColor() const { return m_weekLineColor; }
    void SetWeekLineColor(uint32_t color) { m_weekLineColor = color; }
    int64_t GetAxisStart() const { return m_axisStart; }

    // The week-aligned range of the times: from the Sunday of the first time's week to the
    // Saturday of the last's, both at the start of their day; false when either time is 0
    // or negative.
    [[nodiscard]] static bool GetRange(int64_t minBegin, int64_t maxEnd, int64_t* start, int64_t* end);
    // The weekday of the time, 0 Sunday .. 6 Saturday.
    static int WeekdayOf(int64_t time);
    // Measures the cells with the surface when a text changed since the last measure.
    void MeasureCells(IGPSurface& surface);
    // The x of the time relative to the chart's left, for a working day of the given
    // minutes after midnight (a day whose end is not after its start counts as a whole
    // day). Weekend days before the time's day take no room while weekends are hidden.
    int64_t GetX(int64_t time, int32_t dayStart, int32_t dayEnd) const;
    // The number of day columns of the range of the times; 0 without a range.
    static int64_t CountShownDays(int64_t minBegin, int64_t maxEnd, bool showWeekends);
    // Sets the axis start and draws the header rows over the top of the rectangle and the
    // weekend shading and week lines below them; false, with nothing drawn, without a range.
    bool DrawHeader(IGPSurface& surface, const CGPRect& rect, int64_t minBegin, int64_t maxEnd);

private:
    void DrawDay(IGPSurface& surface, const CGPRect& rect, int64_t day, int64_t x) const;

    int32_t m_cellWidth = 17;
    int32_t m_cellHeight = 17;
    bool m_showWeekends = true;
    uint32_t m_lineColor = 0xFF800000;
    uint32_t m_weekendFillColor = 0xFFEFEEED;
    uint32_t m_weekLineColor = 0xFFDADADA;
    CGPFont m_font;
    int64_t m_axisStart = 0;
    char m_separators[3][kShortTextSize];
    char m_weekdayNames[7][kShortTextSize];
    bool m_remeasure = true;
};
