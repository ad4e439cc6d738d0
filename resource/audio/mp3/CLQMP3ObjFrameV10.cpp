/*
 * Reads the bit fields that MPEG-1 Layer III frames lay out in their own way and leaves them in
 * the state inherited from the base class. ReadSideInfo fills m_sideInfo, from which
 * ReadScaleFactors takes the field lengths, block type and reuse flags of one channel and granule.
 * Granule 0 has to be read before granule 1, since reused factors simply stay in m_scaleFactors.
 * IntensityStereo hands ApplyIntensity a gain table picked by the mode extension.
 */
#include "resource/audio/mp3/CLQMP3ObjFrameV10.h"

#include <cstring>

#include "resource/compression/bits/CLQBitBuffer.h"

// An intensity position of 7 marks a band as not intensity-coded.
CLQMP3ObjFrameV10::CLQMP3ObjFrameV10()
{
    std::memset(m_intensityLimitLong, 7, sizeof m_intensityLimitLong);
    std::memset(m_intensityLimitShort, 7, sizeof m_intensityLimitShort);
}

void CLQMP3ObjFrameV10::ReadSideInfo(CLQBitBuffer& bits, int channels)
{
    // Resetting first leaves zeros in every field that an early return below does not reach.
    m_sideInfo = MP3SideInfo();
    m_sideInfo.mainDataBegin = uint16_t(ReadField(bits, 9));
    m_sideInfo.privateBits = uint8_t(ReadField(bits, channels == 1 ? 5 : 3));
    for (int channel = 0; channel < channels; ++channel)
        for (int group = 0; group < 4; ++group)
            m_sideInfo.scfsi[channel][group] = uint8_t(ReadField(bits, 1));
    for (int granule = 0; granule < 2; ++granule) {
        for (int channel = 0; channel < channels; ++channel) {
            MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
            if (!ReadGranule(bits, info, 4))
                return;
            info.preflag = ReadField(bits, 1) != 0;
            info.scalefacScale = ReadField(bits, 1) != 0;
            info.count1Table = uint8_t(ReadField(bits, 1));
        }
    }
}

// Long blocks read four groups of bands (0-5, 6-10, 11-15, 16-20); in the second granule a
// group whose selection bit is set keeps the first granule's factors. Short blocks read
// bands 0-5 (3-5 after the 8 long bands of a mixed block) and 6-11, three windows each.
void CLQMP3ObjFrameV10::ReadScaleFactors(CLQBitBuffer& bits, int channel, int granule)
{
    const MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
    MP3ScaleFactors& factors = m_scaleFactors[channel];
    int slen1 = kMP3Slen[0][info.scalefacCompress & 15];
    int slen2 = kMP3Slen[1][info.scalefacCompress & 15];
    if (info.windowSwitching && info.blockType == 2) {
        int firstShort = 0;
        if (info.mixed) {
            ReadFactors(bits, slen1, factors.longBands, 8);
            firstShort = 3;
        }
        uint8_t* shortBands = &factors.shortBands[0][0];
        // A mixed block reads 3 * (6 - 3) = 9 factors from index 9 on, a pure short block 18 from
        // index 0.
        ReadFactors(bits, slen1, shortBands + 3 * firstShort, 3 * (6 - firstShort));
        ReadFactors(bits, slen2, shortBands + 3 * 6, 3 * 6);
        // The bitstream carries no factors for band 12, so its three windows are set to 0.
        std::memset(shortBands + 3 * 12, 0, 3);
        return;
    }
    static const int kGroups[5] = {0, 6, 11, 16, 21};
    for (int group = 0; group < 4; ++group) {
        // Skipping consumes no bits; the factors read for granule 0 are still in place.
        if (granule == 1 && m_sideInfo.scfsi[channel][group] != 0)
            continue;
        ReadFactors(bits, group < 2 ? slen1 : slen2, factors.longBands + kGroups[group],
                    kGroups[group + 1] - kGroups[group]);
    }
    factors.longBands[21] = 0;
}

void CLQMP3ObjFrameV10::IntensityStereo(int granule)
{
    ApplyIntensity(granule, MP3Tables().intensityV1[(m_modeExtension & 2) != 0 ? 1 : 0]);
}
