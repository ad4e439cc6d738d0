#pragma once

#include <cstdint>

#include "resource/audio/riff/CPAObject.h"

// The "fact" chunk: 4 bytes, the sample count.
class CLQWaveObjFact final : public CPAObject
{
public:
    CLQWaveObjFact() : CPAObject(4) {}

    IPAObject* NewInstance() const override;
    uint32_t GetSampleCount() const;
};
