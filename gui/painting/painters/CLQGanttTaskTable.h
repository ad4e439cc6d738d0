#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

class IBDGanttTask;

// What a task and its shown subtree cover: the earliest begin above 0, the latest end, the
// widest and tallest task name, and the number of shown tasks (the task itself included).
struct GanttExtents
{
    int64_t minBegin = 0;
    int64_t maxEnd = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t visible = 0;
};

// The task table of the Gantt chart: the header cell, and per task row the name in its
// level's colour, the optional percent column and the expander box. It also measures task
// extents, cached in each task's attribute bag; see note [task extents] in the .cpp. Owned
// by the Gantt painter; user-interface thread only.
class CLQGanttTaskTable
{
public:
    // Header texts keep this many bytes (a cut character is left out).
    static constexpr size_t kHeaderSize = 32;
    // The expander strip at the right end of the table.
    static constexpr int32_t kStripWidth = 16;

    enum class Header : uint8_t
    {
        Percent,
        Task,
        Time,
    };

    CLQGanttTaskTable();

    bool GetShowPercent() const { return m_showPercent; }
    void SetShowPercent(bool show) { m_showPercent = show; }
    bool GetRowLines() const { return m_rowLines; }
    void SetRowLines(bool rowLines) { m_rowLines = rowLines; }
    void SetHeader(Header header, const char* text);
    const char* GetHeader(Header header) const { return m_headers[static_cast<int>(header)]; }
    int32_t GetPercentWidth() const { return m_percentWidth; }
    uint32_t GetStripColor() const { return m_stripColor; }

    // percent width + task cell width + 19, and task cell height + 15.
    int32_t GetWidth() const;
    int32_t GetRowHeight() const;

    // The percent column's width: "100%" and 6 pixels while shown, else 0.
    void MeasurePercentColumn(IGPSurface& surface);
    void SetTaskCellSize(int32_t width, int32_t height);
    // The task's extents, from its bag while its version is the one they were stored for;
    // see note [task extents].
    GanttExtents ComputeExtents(IGPSurface& surface, IBDGanttTask& task);

    // The header over the table part of the chart's two header rows.
    void DrawHeader(IGPSurface& surface, const CGPRect& rect);
    // The table part of a task's row at the depth (0 for the root's children); chartRight
    // ends the row lines. Stores the expander box as "expand_rect" (empty without
    // children).
    void DrawRow(IGPSurface& surface, const CGPRect& row, int32_t chartRight, IBDGanttTask& task, int depth);

private:
    void DrawTexts(IGPSurface& surface, const CGPRect& row, IBDGanttTask& task, uint32_t color);
    void DrawExpander(IGPSurface& surface, const CGPRect& row, IBDGanttTask& task, uint32_t color);

    int32_t m_percentWidth = 0;
    bool m_showPercent = false;
    bool m_rowLines = false;
    char m_headers[3][kHeaderSize];
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    CGPFont m_font;
    uint32_t m_lineColor = 0xFFC6C6C6;
    uint32_t m_stripColor = 0xFFE9E9E9;
    uint32_t m_fillColor = 0xFFFFFFFF;
    uint32_t m_levelColors[10];
};
