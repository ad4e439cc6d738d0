/*
 * Searches linearly from the top down, so among entries with equal states the highest wins.
 */
#include "parsing/robots/CSyntaxLRStack.h"

int32_t CSyntaxLRStack::FindState(int32_t state) const
{
    for (auto index = static_cast<int32_t>(m_entries.size()) - 1; index >= 0; --index) {
        if (m_entries[static_cast<size_t>(index)].m_state == state)
            return index;
    }
    return -1;
}
