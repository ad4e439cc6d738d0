#pragma once

#include <cstdint>

#include "EV/IEVStateDriver.h"
#include "EV/IEVTransAction.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQStateTable.h"

// Walks a state table from row 1. Unlike the linked driver, the driver's default action
// wins over the cell's own action object. A cell whose next row is 0 continues in row 1.
class CLQStateTableDriver final : public IEVStateDriver
{
public:
    // Holds a reference to the table and to defaultAction (may be null).
    CLQStateTableDriver(CLQStateTable* table, IEVTransAction* defaultAction);

    bool Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    // Step on column 0; on success the driver is back on row 1.
    bool Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    void Release() override;

    int16_t GetCurrentRow() const { return m_row; }

private:
    ~CLQStateTableDriver() override = default;

    RefPtr<CLQStateTable> m_table;
    RefPtr<IEVTransAction> m_defaultAction; // may be null
    int16_t m_row = 1;
};
