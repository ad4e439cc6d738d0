#pragma once

#include "resource/audio/mp3/CLQMP3ObjFrame.h"

// The MPEG-1 Layer III frame: two granules, 4-bit scale-factor compression with the
// scale-factor selection between granules, and intensity positions as tangent ratios.
class CLQMP3ObjFrameV10 final : public CLQMP3ObjFrame
{
public:
    CLQMP3ObjFrameV10();

    int GetGranuleCount() override { return 2; }
    int GetBandLayout() override { return 10; }
    void ReadSideInfo(CLQBitBuffer& bits, int channels) override;
    void ReadScaleFactors(CLQBitBuffer& bits, int channel, int granule) override;
    void IntensityStereo(int granule) override;
};
