/*
 * Declares a table layouter whose work is split into measuring calls, which take a pointer to a
 * length, and arranging calls, one per axis, for rows, columns and single cells. The arranging
 * calls get their rectangle by pointer and, except for the two plain cell calls, a second context
 * for the pass.
 */
#pragma once

#include <cstdint>

#include "GP/IGPLayouterTable.h"

// The table's default layouter: rows (seat iterator kind 1) flow down and take the whole
// width, columns (kind 2) flow across and take the whole height, cells are aligned in
// their rectangles. Stateless.
class CLQTableLayouterDefault final : public IGPLayouterTable
{
public:
    // Null for every instance, so a caller has to test the answer before using it.
    void* GetInfo() override { return nullptr; }
    int32_t MeasureRows(IGPWidgetImpl* table, ArrangeContext* frame, const TableLayouterParams* params,
                        int32_t* width) override;
    int32_t MeasureColumns(IGPWidgetImpl* table, ArrangeContext* frame, const TableLayouterParams* params,
                           int32_t* height) override;
    int32_t ArrangeRowsHorz(IGPWidgetImpl* table, const CGPRect* rect, ArrangeContext* context,
                            ArrangeContext* pass) override;
    // Rows follow one another down the table, so the vertical pass gets the layouter parameters;
    // the horizontal pass gives rows the full width and takes none.
    int32_t ArrangeRowsVert(IGPWidgetImpl* table, const CGPRect* rect, const TableLayouterParams* params,
                            ArrangeContext* context, ArrangeContext* pass) override;
    // The mirror case: columns follow one another across, so here the horizontal pass gets the
    // parameters.
    int32_t ArrangeColumnsHorz(IGPWidgetImpl* table, const CGPRect* rect, const TableLayouterParams* params,
                               ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeColumnsVert(IGPWidgetImpl* table, const CGPRect* rect, ArrangeContext* context,
                               ArrangeContext* pass) override;
    int32_t ArrangeCellHorz(IGPWidgetSeatImpl* seat, const CGPRect* rect, ArrangeContext* context) override;
    int32_t ArrangeCellVert(IGPWidgetSeatImpl* seat, const CGPRect* rect, ArrangeContext* context) override;
    int32_t ArrangeCellHorzCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect, ArrangeContext* context,
                                   ArrangeContext* pass) override;
    int32_t ArrangeCellVertCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect, ArrangeContext* context,
                                   ArrangeContext* pass) override;
};
