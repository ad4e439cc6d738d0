#include "gui/layouts/table/CTableSeat.h"

#include "gui/layouts/table/CLKSubTable.h"

// The kept index and the place differ by the origin, modulo 2^32: the origin moves either way.
int32_t CTableSeat::GetPosition()
{
    const uint32_t origin = m_table != nullptr ? GetOrigin(*m_table) : 0;
    return static_cast<int32_t>(static_cast<uint32_t>(CWidgetSeatArrayNode::GetPosition()) - origin);
}

void CTableSeat::SetPosition(int32_t index)
{
    const uint32_t origin = m_table != nullptr ? GetOrigin(*m_table) : 0;
    CWidgetSeatArrayNode::SetPosition(static_cast<int32_t>(static_cast<uint32_t>(index) + origin));
}

void CTableSeat::SetTable(CLKSubTable* table)
{
    const int32_t position = GetPosition();
    m_table = table;
    SetPosition(position);
}
