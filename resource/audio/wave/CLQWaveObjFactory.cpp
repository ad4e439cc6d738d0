/*
 * Builds the one set of chunk prototypes that WAVE decoders read with. Get fills a function-local
 * slot on first use and lends out its pointer; FreeWaveObjFactory empties the slot, so no decoder
 * may still be using that pointer by then.
 */
#include "resource/audio/wave/CLQWaveObjFactory.h"

#include <memory>
#include <new>

#include "resource/audio/riff/CPAObjectRiffList.h"
#include "resource/audio/wave/CLQWaveObjData.h"
#include "resource/audio/wave/CLQWaveObjFact.h"
#include "resource/audio/wave/CLQWaveObjFmt.h"
#include "resource/audio/wave/CLQWaveObjInfo.h"

namespace {

std::unique_ptr<CLQWaveObjFactory>& WaveFactorySlot()
{
    static std::unique_ptr<CLQWaveObjFactory> factory;
    return factory;
}

} // namespace

CLQWaveObjFactory* CLQWaveObjFactory::Get()
{
    std::unique_ptr<CLQWaveObjFactory>& slot = WaveFactorySlot();
    if (!slot) {
        std::unique_ptr<CLQWaveObjFactory> made(new (std::nothrow) CLQWaveObjFactory());
        // Only a fully registered factory reaches the slot. A half-filled one is freed here, and
        // the next Get tries again from the start.
        if (!made || !made->RegisterWaveChunks())
            return nullptr;
        slot = std::move(made);
    }
    return slot.get();
}

// "fact " is registered by its first four characters, as the others.
bool CLQWaveObjFactory::RegisterWaveChunks()
{
    // The chain stops at the first registration that fails. The three text chunks share a class,
    // but each has its own prototype.
    return Register("fmt ", new (std::nothrow) CLQWaveObjFmt()) &&
           Register("fact ", new (std::nothrow) CLQWaveObjFact()) &&
           Register("data", new (std::nothrow) CLQWaveObjData()) &&
           Register("LIST", new (std::nothrow) CPAObjectRiffList()) &&
           Register("ICRD", new (std::nothrow) CLQWaveObjInfo()) &&
           Register("IENG", new (std::nothrow) CLQWaveObjInfo()) &&
           Register("ISFT", new (std::nothrow) CLQWaveObjInfo());
}

void FreeWaveObjFactory()
{
    WaveFactorySlot().reset();
}
