/*
 * Makes new data chunk objects, null when memory runs out.
 */
#include "resource/audio/wave/CLQWaveObjData.h"

#include <new>

IPAObject* CLQWaveObjData::NewInstance() const
{
    return new (std::nothrow) CLQWaveObjData();
}
