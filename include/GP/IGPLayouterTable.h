#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"

// The layouter of a table: its rows (the table's NewSeatIteratorFor kind 1) flow down, its
// columns (kind 2) across, and each cell is placed in its row and column.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterTable : public IGPLayouter
{
public:
    // The rows' preferred height; *width gets their largest width.
    virtual int32_t MeasureRows(IGPWidgetImpl* table, ArrangeContext* frame,
                                const TableLayouterParams* params, int32_t* width) = 0;
    // The columns' preferred width; *height gets their largest height.
    virtual int32_t MeasureColumns(IGPWidgetImpl* table, ArrangeContext* frame,
                                   const TableLayouterParams* params, int32_t* height) = 0;
    virtual int32_t ArrangeRowsHorz(IGPWidgetImpl* table, const CGPRect* rect, ArrangeContext* context,
                                    ArrangeContext* pass) = 0;
    virtual int32_t ArrangeRowsVert(IGPWidgetImpl* table, const CGPRect* rect,
                                    const TableLayouterParams* params, ArrangeContext* context,
                                    ArrangeContext* pass) = 0;
    virtual int32_t ArrangeColumnsHorz(IGPWidgetImpl* table, const CGPRect* rect,
                                       const TableLayouterParams* params, ArrangeContext* context,
                                       ArrangeContext* pass) = 0;
    virtual int32_t ArrangeColumnsVert(IGPWidgetImpl* table, const CGPRect* rect, ArrangeContext* context,
                                       ArrangeContext* pass) = 0;
    // One cell's seat placed by its alignment, then its own pass (without a parent pass
    // context); answer its length.
    virtual int32_t ArrangeCellHorz(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                    ArrangeContext* context) = 0;
    virtual int32_t ArrangeCellVert(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                    ArrangeContext* context) = 0;
    // The same with the pass context handed to the cell's pass, then the seat's pass mode
    // is counted.
    virtual int32_t ArrangeCellHorzCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                           ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual int32_t ArrangeCellVertCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                           ArrangeContext* context, ArrangeContext* pass) = 0;
    virtual ~IGPLayouterTable() = default;
};
