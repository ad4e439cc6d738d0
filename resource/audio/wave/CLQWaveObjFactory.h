#pragma once

#include "resource/audio/riff/IPAObjectFactoryImpl.h"

// The chunk factory of WAVE files: the format, fact, data, list and information text
// chunks; any other chunk is skipped. One per library, made on first use (no lock: the
// resource manager's thread) and freed by FreeWaveObjFactory when the library is detached.
class CLQWaveObjFactory final : public IPAObjectFactoryImpl
{
public:
    // The library's factory; null without memory.
    static CLQWaveObjFactory* Get();

private:
    CLQWaveObjFactory() = default;
    [[nodiscard]] bool RegisterWaveChunks();
};

// Frees the library's WAVE factory and its prototypes; the next Get makes a new one.
void FreeWaveObjFactory();
