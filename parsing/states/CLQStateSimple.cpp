#include "parsing/states/CLQStateSimple.h"

void CLQStateSimple::SetUserData(uintptr_t value)
{
    m_join = static_cast<uint8_t>(value);
}

bool CLQStateSimple::ShouldLeave()
{
    if (m_join == 0)
        return true;
    // The count of incoming transitions stays as it is: the join has to work again on the
    // next round, and other code reads the count as the number of ways in.
    if (++m_firings < GetIncomingCount())
        return false;
    m_firings = 0;
    return true;
}
