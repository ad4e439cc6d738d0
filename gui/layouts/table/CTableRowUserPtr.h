#pragma once

#include <cstdint>

#include "gui/layouts/table/CTableRow.h"

// A table row that carries one word for its owner (an item value of the public control):
// pointer-sized, 0 when made, copied with the seat, never dereferenced or owned by it.
class CTableRowUserPtr final : public CTableRow
{
public:
    CTableRowUserPtr(IGPWidget2* owner, CLKSubTable* table, uint32_t count) : CTableRow(owner, table, count)
    {
    }

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

private:
    CTableRowUserPtr(CTableRowUserPtr& source, IGPWidget2* owner)
        : CTableRow(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CTableRowUserPtr() override = default;

    uintptr_t m_userPointer = 0;
};
