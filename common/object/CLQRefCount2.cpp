/*
 * Counts through m_count; Release answers from a local because deletion destroys that member.
 */
#include "common/object/CLQRefCount2.h"

void CLQRefCount2::AddRef()
{
    m_count.AddRef();
}

int CLQRefCount2::Release()
{
    int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}
