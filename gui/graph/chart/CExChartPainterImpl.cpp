/*
 * Paints a whole chart from a table: it picks the object for the current kind, then passes one
 * shared layout through measuring, margins, scaling and drawing. The axis, legend and table parts
 * first shrink the layout for themselves and later draw over the finished chart. The layout lives
 * on between draws, so the value range carries over.
 */
#include "gui/graph/chart/CExChartPainterImpl.h"

#include <new>

#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "gui/graph/chart/CChartArea.h"
#include "gui/graph/chart/CChartBar.h"
#include "gui/graph/chart/CChartCirque.h"
#include "gui/graph/chart/CChartCurve.h"
#include "gui/graph/chart/CChartDot.h"
#include "gui/graph/chart/CChartFoldLine.h"
#include "gui/graph/chart/CChartHistogram.h"
#include "gui/graph/chart/CChartPie.h"

namespace {

constexpr int32_t kLastChartKind = 7;

// The kind objects by kind number.
CChartBase* MakeChart(int32_t kind)
{
    switch (kind) {
    case 0:
        return new (std::nothrow) CChartHistogram;
    case 1:
        return new (std::nothrow) CChartFoldLine;
    case 2:
        return new (std::nothrow) CChartPie;
    case 3:
        return new (std::nothrow) CChartBar;
    case 4:
        return new (std::nothrow) CChartDot;
    case 5:
        return new (std::nothrow) CChartCurve;
    case 6:
        return new (std::nothrow) CChartArea;
    // Kind 7 lands here, the upper end of what SetChartKind lets through.
    default:
        return new (std::nothrow) CChartCirque;
    }
}

} // namespace

CExChartPainterImpl::CExChartPainterImpl() : CLQPainterImpl("exchart", "exchart") {}

void CExChartPainterImpl::SetChartKind(int32_t kind)
{
    // Clamps to the known kinds: -3 becomes 0 and 12 becomes 7.
    m_layout.kind = kind < 0 ? 0 : (kind > kLastChartKind ? kLastChartKind : kind);
}

// Stores the opposite of hide and returns the new shown state, so hiding returns false.
bool CExChartPainterImpl::StoreShown(uint8_t& flag, bool hide)
{
    flag = hide ? 0 : 1;
    return flag != 0;
}

CChartBase* CExChartPainterImpl::ChartForKind()
{
    // A new kind object measures every series again, but the range is kept.
    if (m_chartKind != m_layout.kind || m_chart == nullptr) {
        // A failed allocation leaves null, which makes Draw return early and the next call try
        // again.
        m_chart.reset(MakeChart(m_layout.kind));
        m_chartKind = m_layout.kind;
    }
    return m_chart.get();
}

void CExChartPainterImpl::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    CChartBase* chart = ChartForKind();
    auto* table = context != nullptr ? static_cast<IBDTableData*>(context->item) : nullptr;
    IGPSurfaceHandier* handier = surface != nullptr ? surface->GetHandier() : nullptr;
    if (chart == nullptr || table == nullptr || rect == nullptr || handier == nullptr)
        return;
    // Columns 0 and 1 hold colour and label, so 5 columns give 3 categories.
    m_layout.categories = table->GetColumnCount() - 2;
    m_layout.series = table->GetRecordCount();
    m_layout.rect = *rect;
    m_layout.plot = *rect;
    if (m_layout.categories <= 0)
        return;
    chart->Measure(*table, m_layout);
    m_layout.top = rect->top;
    m_axis.ApplyMargins(m_layout);
    m_legend.ApplyMargins(m_layout);
    m_table.ApplyMargins(m_layout);
    // Has to follow the margins, because the scale depends on the final plot size.
    chart->ComputeScale(m_layout);
    // Set before the chart draws, since the histogram ends its bars by it.
    m_layout.axisShown = m_axis.shown;
    handier->FillRect(m_layout.plot, m_layout.backColor);
    chart->Draw(*surface, *table, m_layout);
    m_layout.tableShown = m_table.shown;
    m_axis.Draw(*surface, *table, m_layout);
    // Handed over on each draw, as a change of kind replaces the object.
    m_legend.chart = chart;
    m_legend.Draw(*surface, *table, m_layout);
    m_table.Draw(*surface, *table, m_layout);
    // Comes last, so the parts above still draw with the range the area kind put in place.
    chart->AfterDraw(m_layout);
}
