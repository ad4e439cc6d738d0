#pragma once

#include <cstdint>

#include "gui/layouts/table/CTableCell.h"

// A table cell that carries one word for its owner (an item value of the public control):
// pointer-sized, 0 when made, copied with the seat, never dereferenced or owned by it.
class CTableCellUserPtr final : public CTableCell
{
public:
    CTableCellUserPtr(IGPWidget2* owner, CLKSubTable* table, uint32_t count) : CTableCell(owner, table, count)
    {
    }

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

private:
    CTableCellUserPtr(CTableCellUserPtr& source, IGPWidget2* owner)
        : CTableCell(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CTableCellUserPtr() override = default;

    uintptr_t m_userPointer = 0;
};
