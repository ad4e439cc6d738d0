#include "parsing/states/CLQStateSimple.h"

#include "parsing/states/EVSelection.h"

void CLQStateSimple::SetUserData(uintptr_t value)
{
    const auto join = static_cast<uint8_t>(value);
    if ((join != 0) != (m_join != 0))
        NoteSelectionChanged(); // what drivers stepped ahead of time may no longer hold
    m_join = join;
}

bool CLQStateSimple::AlwaysLeaves() const
{
    return m_join == 0;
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
