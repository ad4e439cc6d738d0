#pragma once

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPPainterGantt.h"
#include "common/graphics/CGPEdge.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQGanttBarDrawer.h"
#include "gui/painting/painters/CLQGanttTaskTable.h"
#include "gui/painting/painters/CLQGanttTimeAxis.h"

// The Gantt painter: see IGPPainterGantt and the table above Draw in the .cpp. It keeps
// the root's extents of the last drawing for its preferred size, not the root itself.
class CLQGanttPainterDefault final : public CLQPainterImpl<IGPPainterGantt>, public IGPArrangeAdjuster
{
public:
    static constexpr uint32_t kNoColor = 0x01010001;

    CLQGanttPainterDefault() : CLQPainterImpl("gantt", "") {}

    int32_t GetKind() override { return 8003; }
    void SetFrameWidths(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    uint32_t GetFrameColor() override { return m_frameColor; }
    void SetFrameColor(uint32_t color) override { m_frameColor = color; }
    uint32_t GetBackgroundColor() override { return m_backgroundColor; }
    void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }
    uint32_t GetAxisLineColor() override { return m_axis.GetLineColor(); }
    void SetAxisLineColor(uint32_t color) override { m_axis.SetLineColor(color); }
    uint32_t GetAxisWeekendFillColor() override { return m_axis.GetWeekendFillColor(); }
    void SetAxisWeekendFillColor(uint32_t color) override { m_axis.SetWeekendFillColor(color); }
    uint32_t GetAxisWeekLineColor() override { return m_axis.GetWeekLineColor(); }
    void SetAxisWeekLineColor(uint32_t color) override { m_axis.SetWeekLineColor(color); }
    void SetFirstSeparator(const char* text) override { m_axis.SetFirstSeparator(text); }
    void SetSecondSeparator(const char* text) override { m_axis.SetSecondSeparator(text); }
    void SetThirdSeparator(const char* text) override { m_axis.SetThirdSeparator(text); }
    void SetWeekdayNames(const char* sunday, const char* monday, const char* tuesday, const char* wednesday,
                         const char* thursday, const char* friday, const char* saturday) override;
    void GetWorkingDay(int32_t* start, int32_t* end) override;
    void SetWorkingDay(int32_t start, int32_t end) override { m_bars.SetWorkingDay(start, end); }
    bool GetShowPercentColumn() override { return m_table.GetShowPercent(); }
    void SetShowPercentColumn(bool show) override { m_table.SetShowPercent(show); }
    bool GetRowLines() override { return m_table.GetRowLines(); }
    void SetRowLines(bool rowLines) override { m_table.SetRowLines(rowLines); }
    bool GetShowWeekends() override { return m_axis.GetShowWeekends(); }
    void SetShowWeekends(bool show) override { m_axis.SetShowWeekends(show); }
    void SetPercentHeader(const char* text) override
    {
        m_table.SetHeader(CLQGanttTaskTable::Header::Percent, text);
    }
    void SetTaskHeader(const char* text) override
    {
        m_table.SetHeader(CLQGanttTaskTable::Header::Task, text);
    }
    void SetTimeHeader(const char* text) override
    {
        m_table.SetHeader(CLQGanttTaskTable::Header::Time, text);
    }
    bool GetBarColors(int32_t index, uint32_t* top, uint32_t* bottom) override;
    void SetBarColors(int32_t index, uint32_t top, uint32_t bottom) override
    {
        m_bars.SetColors(index, top, bottom);
    }
    bool ClickExpander(const CGPPoint* point, IBDGanttTask* root) override;

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return this; }

    // The arrange-adjuster part: only the preferred size is answered; the other operations
    // keep their neutral answers and do nothing.
    IGPArrangeAdjuster* GetAdjuster() override { return this; }
    void AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t, int32_t, CGPRect*, int32_t*) override {}
    // The chart's preferred size as of the last drawing: the table, every shown day and the
    // frame across; the two header rows, a row per shown task below the root and the frame
    // down. Formed in 64 bits and held to 2147483647.
    void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                             int32_t* height) override;
    void AdjustItemRect(IGPWidget*, uint8_t, CGPRect*) override {}
    void Reserved() override {}

    const CLQGanttTaskTable& GetTaskTable() const { return m_table; }
    const CLQGanttTimeAxis& GetTimeAxis() const { return m_axis; }

private:
    // The rows of the task's children at the depth, each child's shown subtree below it;
    // top moves down by a row per task.
    void DrawRows(IGPSurface& surface, const CGPRect& chart, IBDGanttTask& task, int depth, int64_t& top);
    void DrawFrame(IGPSurface& surface, const CGPRect& rect, int32_t bodyTop) const;

    CGPEdge m_frameWidths{1, 1, 1, 1};
    uint32_t m_frameColor = 0xFF800000;
    uint32_t m_backgroundColor = kNoColor;
    CLQGanttTimeAxis m_axis;
    CLQGanttTaskTable m_table;
    CLQGanttBarDrawer m_bars;
    GanttExtents m_lastExtents; // the root's, as of the last drawing
};
