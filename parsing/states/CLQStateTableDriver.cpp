#include "parsing/states/CLQStateTableDriver.h"

CLQStateTableDriver::CLQStateTableDriver(CLQStateTable* table, IEVTransAction* defaultAction)
    : m_table(table), m_defaultAction(defaultAction)
{
}

void CLQStateTableDriver::Release()
{
    delete this;
}

bool CLQStateTableDriver::Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                               intptr_t* out)
{
    const CLQStateTable::Cell* cell = m_table->FindCell(m_row, input);
    if (cell == nullptr || cell->m_next < 0)
        return false;
    // The action may change the table: the call gets copies of what it reads from the cell.
    const int16_t next = cell->m_next;
    const EVActionData actionData = cell->m_actionData;
    const uint64_t value = cell->m_value;
    IEVTransAction* action = m_defaultAction ? m_defaultAction.Get() : cell->m_action.Get();
    // A cell's own action could be released by what it does (ClearActions): hold it for the
    // call. The driver holds its default action.
    const RefPtr<IEVTransAction> protector = m_defaultAction ? RefPtr<IEVTransAction>() : cell->m_action;
    if (action == nullptr || !action->OnTransition(a, b, c, d, &actionData, static_cast<uint32_t>(value),
                                                   static_cast<uint32_t>(value >> 32), out))
        return false;
    m_row = next == 0 ? 1 : next;
    return true;
}

bool CLQStateTableDriver::Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    if (!Step(0, a, b, c, d, out))
        return false;
    m_row = 1;
    return true;
}
