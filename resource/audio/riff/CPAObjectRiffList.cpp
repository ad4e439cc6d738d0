/*
 * Takes the list type from the inherited 4-byte buffer, answering 0 while that is only partly
 * filled.
 */
#include "resource/audio/riff/CPAObjectRiffList.h"

#include <new>

#include "resource/images/LQLittleEndian.h"

IPAObject* CPAObjectRiffList::NewInstance() const
{
    return new (std::nothrow) CPAObjectRiffList();
}

uint32_t CPAObjectRiffList::GetListType() const
{
    if (GetFill() < 4)
        return 0;
    return ReadLe32(GetBuffer());
}
