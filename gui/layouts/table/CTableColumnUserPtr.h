#pragma once

#include <cstdint>

#include "gui/layouts/table/CTableColumn.h"

// A table column that carries one word for its owner (an item value of the public control):
// pointer-sized, 0 when made, copied with the seat, never dereferenced or owned by it.
class CTableColumnUserPtr final : public CTableColumn
{
public:
    CTableColumnUserPtr(CLKLayoutTable* table, uint32_t count) : CTableColumn(table, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

private:
    CTableColumnUserPtr(CTableColumnUserPtr& source, IGPWidget2* owner)
        : CTableColumn(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CTableColumnUserPtr() override = default;

    uintptr_t m_userPointer = 0;
};
