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
    EVActionData actionData;
    IEVTransAction* cellAction = nullptr;
    uint64_t value = 0;
    const int16_t next = m_table->GetCell(m_row, input, &actionData, &cellAction, &value);
    if (next < 0)
        return false;
    // A cell's own action could be released by what it does: hold it for the call.
    const RefPtr<IEVTransAction> action =
        m_defaultAction ? m_defaultAction : RefPtr<IEVTransAction>(cellAction);
    if (!action)
        return false;
    if (!action->OnTransition(a, b, c, d, &actionData, static_cast<uint32_t>(value),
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
