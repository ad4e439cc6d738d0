#pragma once

#include <cstdint>

#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

class CLKSubTable;

// A row seat or a cell of a table: its index is kept from the origin of its array in the
// table that holds it, so that the table moves every index of the array at once (see note
// [table storage] in CLKSubTable.cpp). Its table is not counted: the table outlives its
// seats, or forgets itself in them when it lets them go.
class CTableSeat : public CWidgetSeatArrayNode
{
public:
    CTableSeat(IGPWidget2* owner, CLKSubTable* table, uint32_t count)
        : CWidgetSeatArrayNode(owner, count), m_table(table)
    {
    }

    int32_t GetPosition() override;
    void SetPosition(int32_t index) override;

    CLKSubTable* GetTable() const { return m_table; }
    // The seat keeps its index.
    void SetTable(CLKSubTable* table);

protected:
    CTableSeat(CTableSeat& source, IGPWidget2* owner)
        : CWidgetSeatArrayNode(source, owner), m_table(source.m_table)
    {
    }
    ~CTableSeat() override = default;

    // Where the table counts the indexes of the seat's array from.
    virtual uint32_t GetOrigin(const CLKSubTable& table) const = 0;

private:
    CLKSubTable* m_table; // not counted
};
