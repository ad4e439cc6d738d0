#pragma once

#include "resource/audio/riff/CPAObjectSkip.h"

// The "data" chunk: its content is skipped, not read, and where it began is kept.
class CLQWaveObjData final : public CPAObjectSkip
{
public:
    CLQWaveObjData() = default;

    IPAObject* NewInstance() const override;
};
