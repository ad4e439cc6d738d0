#pragma once

#include <cstdint>

#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

class CLKLayoutTable;

// A column of a table: its index is the column number. Besides the seat it keeps a left and
// a right margin. Its owner is the column table, which every nested table shares.
class CTableColumn : public CWidgetSeatArrayNode
{
public:
    CTableColumn(CLKLayoutTable* table, uint32_t count);

    // IQXVObject
    bool IsTypeOf(int type) override { return type == 16 || CWidgetSeatArrayNode::IsTypeOf(type); }

    // IGPWidgetPlacer
    // Takes part when a cell of the column (nested tables' included) does, else when a row
    // or the column seat holds a widget; never when the seat's own rules say no.
    bool TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count) override;
    // See note [column width] in CTableColumn.cpp.
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The seat's step, then every cell of the column placed across the column less its
    // margins; the first column's nested cells start after their nesting indent.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // The table's second value.
    int32_t GetExtra() override;

    uint8_t GetLeftMargin() const { return m_margins[0]; }
    uint8_t GetRightMargin() const { return m_margins[1]; }
    void SetMargins(uint8_t left, uint8_t right)
    {
        m_margins[0] = left;
        m_margins[1] = right;
    }
    CLKLayoutTable* GetTable() const { return m_table; }

protected:
    CTableColumn(CTableColumn& source, IGPWidget2* owner);
    ~CTableColumn() override = default;

private:
    CLKLayoutTable* m_table; // the owner, not counted
    uint8_t m_margins[2] = {0, 0};
};
