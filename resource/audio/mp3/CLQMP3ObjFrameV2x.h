#pragma once

#include "resource/audio/mp3/CLQMP3ObjFrame.h"
#include "resource/audio/mp3/MP3FrameTables.h"

// The MPEG-2 and MPEG-2.5 Layer III frame: one granule, 9-bit scale-factor compression
// read through the partition tables, and intensity positions as powers of the intensity
// scale's step.
class CLQMP3ObjFrameV2x final : public CLQMP3ObjFrame
{
public:
    // The version of the first frame, which picks the band layout.
    explicit CLQMP3ObjFrameV2x(MP3Version version) : m_version(version) {}

    int GetGranuleCount() override { return 1; }
    int GetBandLayout() override { return m_version == MP3Version::Mpeg25 ? 25 : 20; }
    void ReadSideInfo(CLQBitBuffer& bits, int channels) override;
    void ReadScaleFactors(CLQBitBuffer& bits, int channel, int granule) override;
    void IntensityStereo(int granule) override;

private:
    MP3Version m_version;
};
