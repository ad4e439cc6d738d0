/*
 * Drops a reference and deletes the condition with the last one.
 */
#include "parsing/states/CLQStateTransConditionSimple.h"

int CLQStateTransConditionSimple::Release()
{
    const int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}
