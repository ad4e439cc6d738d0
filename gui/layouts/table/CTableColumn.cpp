#include "gui/layouts/table/CTableColumn.h"

#include <algorithm>
#include <new>

#include "GP/IGPLayouterTable.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeContext.h"

// note [column width]
// A column measures as its seat does. Unless it is asked alone (measured without a context,
// as a consulting seat asks), it is then at least as wide as its left margin, the widest of
// its cells, the table's column spacing and its right margin. The widest cell is sought
// through the nested table of every row that holds one, shown or not; in the first column a nested cell
// counts with its nesting indent, the indent of each row above that holds its table (255 meaning the column
// table's). The width is clamped to the seat's bounds, and a column of size mode 1 takes its clamped fixed
// size instead, whatever its cells.
//
// Placing, the column's cells get its rectangle less the margins, in the coordinates of the
// table that holds each; a nested cell of the first column starts after the indent of each
// level whose holding row does not have flag 4 (no further than the column's right).

namespace {

// The indent the levels above give a nested table's first column.
int32_t ColumnNestingIndent(CLKSubTable* table, bool placing)
{
    int64_t indent = 0;
    for (CTableRow* holder = table->GetHolder(); holder != nullptr;) {
        if (!placing || !holder->HasNodeFlag(kRowNoIndent))
            indent += holder->GetEffectiveIndent();
        CLKSubTable* above = holder->GetTable();
        holder = above != nullptr ? above->GetHolder() : nullptr;
    }
    return ClampToCoord(indent);
}

} // namespace

CTableColumn::CTableColumn(CLKLayoutTable* table, uint32_t count)
    : CWidgetSeatArrayNode(table, count), m_table(table)
{
}

CTableColumn::CTableColumn(CTableColumn& source, IGPWidget2* owner)
    : CWidgetSeatArrayNode(source, owner),
      m_table(dynamic_cast<CLKLayoutTable*>(owner)), m_margins{source.m_margins[0], source.m_margins[1]}
{
}

IGPWidgetSeatImpl* CTableColumn::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableColumn(*this, owner);
}

int32_t CTableColumn::GetExtra()
{
    return m_table != nullptr ? m_table->GetColumnExtra() : 0;
}

bool CTableColumn::TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count)
{
    if (!CWidgetSeatArrayNode::TakesPartInFlow(axis, rect, context, count))
        return false;
    return m_table == nullptr || m_table->ColumnTakesPartInFlow(GetPosition(), axis, context);
}

// See note [column width].
void CTableColumn::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    CWidgetSeatArrayNode::MeasureSeat(context, &size[0], &size[1]);
    if (m_table != nullptr && context != nullptr) {
        const int32_t column = GetPosition();
        int32_t widest = 0;
        m_table->ForEachTable([&](CLKSubTable* table) {
            const int32_t indent = column == 0 ? ColumnNestingIndent(table, false) : 0;
            for (int32_t row = 0; row < table->GetCellArrayRows(); ++row) {
                if (CTableCell* cell = table->CellAt(row, column))
                    widest = std::max(widest, AddCoord(cell->GetMeasuredSize(context, false), indent));
            }
        });
        const int64_t needed =
            static_cast<int64_t>(m_margins[0]) + widest + m_table->GetColumnSpacing() + m_margins[1];
        size[0] = ClampToBounds(0, std::max(size[0], ClampToCoord(needed)));
        int32_t fixed = 0;
        if (GetArrangeType(0) == 1 && GetFixedModeSize(0, &fixed))
            size[0] = fixed;
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

// See note [column width].
void CTableColumn::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    CWidgetSeatArrayNode::DoHorzArrange(context, parent);
    IGPLayouterTable* layouter = m_table != nullptr ? m_table->GetLayouter() : nullptr;
    if (context == nullptr || layouter == nullptr)
        return;
    CGPRect span;
    GetRectThrough(&span, &context->recorders);
    span.left = std::min(AddCoord(span.left, m_margins[0]), span.right);
    span.right = std::max(span.right - m_margins[1], span.left);
    const int32_t column = GetPosition();
    m_table->ForEachTable([&](CLKSubTable* table) {
        CGPRect rect = span;
        if (column == 0)
            rect.left = std::min(AddCoord(rect.left, ColumnNestingIndent(table, true)), rect.right);
        const int32_t offset = table->GetLeftInColumnTable();
        rect.Offset(-offset, 0);
        for (int32_t row = 0; row < table->GetCellArrayRows(); ++row) {
            if (CTableCell* cell = table->CellAt(row, column))
                layouter->ArrangeCellHorz(cell, &rect, context);
        }
    });
}
