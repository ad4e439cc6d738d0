/*
 * Reads the sample count as 32-bit little-endian, 0 until all four bytes are there.
 */
#include "resource/audio/wave/CLQWaveObjFact.h"

#include <new>

#include "resource/images/LQLittleEndian.h"

IPAObject* CLQWaveObjFact::NewInstance() const
{
    return new (std::nothrow) CLQWaveObjFact();
}

uint32_t CLQWaveObjFact::GetSampleCount() const
{
    if (GetFill() < 4)
        return 0;
    return ReadLe32(GetBuffer());
}
