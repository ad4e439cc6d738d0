/*
 * Lowers the count without a ceiling test, so 0xFFFFFF becomes 0xFFFFFE.
 */
#include "common/object/CLQRefCount.h"

void CLQRefCount::Decrement()
{
    uint32_t count = GetCount();
    if (count != 0)
        SetCount(count - 1);
}
