#include "resource/audio/mp3/CLQMP3ObjFrameV2x.h"

#include <cstring>

#include "resource/compression/bits/CLQBitBuffer.h"

namespace {

// The four scale-factor lengths and the partition table (a row of kMP3PartitionBands) of a
// 9-bit scalefac_compress; the intensity-stereo channel reads its half with its own rows.
struct Partition
{
    int slen[4];
    int table;
};

Partition PartitionOf(int compress, bool intensityChannel)
{
    if (intensityChannel) {
        int c = compress >> 1;
        if (c < 180)
            return {{c / 36, c % 36 / 6, c % 36 % 6, 0}, 3};
        if (c < 244) {
            c -= 180;
            return {{(c & 63) >> 4, (c & 15) >> 2, c & 3, 0}, 4};
        }
        c -= 244;
        return {{c / 3, c % 3, 0, 0}, 5};
    }
    if (compress < 400)
        return {{(compress >> 4) / 5, (compress >> 4) % 5, (compress & 15) >> 2, compress & 3}, 0};
    if (compress < 500) {
        int c = compress - 400;
        return {{(c >> 2) / 5, (c >> 2) % 5, c & 3, 0}, 1};
    }
    int c = compress - 500;
    return {{c / 3, c % 3, 0, 0}, 2};
}

} // namespace

void CLQMP3ObjFrameV2x::ReadSideInfo(CLQBitBuffer& bits, int channels)
{
    m_sideInfo = MP3SideInfo();
    m_sideInfo.mainDataBegin = uint16_t(ReadField(bits, 8));
    m_sideInfo.privateBits = uint8_t(ReadField(bits, channels == 1 ? 1 : 2));
    for (int channel = 0; channel < channels; ++channel) {
        MP3GranuleInfo& info = m_sideInfo.granules[0][channel];
        if (!ReadGranule(bits, info, 9))
            return;
        info.scalefacScale = ReadField(bits, 1) != 0;
        info.count1Table = uint8_t(ReadField(bits, 1));
    }
}

// The factors come partition by partition in band order (short bands window by window);
// a mixed block's first 6 are long bands, the rest short bands from band 3. A band's
// largest value marks it as not intensity-coded.
void CLQMP3ObjFrameV2x::ReadScaleFactors(CLQBitBuffer& bits, int channel, int granule)
{
    MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
    bool intensityChannel = channel == 1 && m_mode == 1 && (m_modeExtension & 1) != 0;
    Partition partition = PartitionOf(info.scalefacCompress, intensityChannel);
    info.preflag = partition.table == 2;
    bool isShort = info.windowSwitching && info.blockType == 2;
    int kind = !isShort ? 0 : info.mixed ? 2 : 1;
    uint8_t factors[40] = {};
    uint8_t limits[40] = {};
    int count = 0;
    for (int part = 0; part < 4; ++part) {
        int bands = kMP3PartitionBands[partition.table][kind][part];
        ReadFactors(bits, partition.slen[part], factors + count, bands);
        std::memset(limits + count, (1 << partition.slen[part]) - 1, bands);
        count += bands;
    }
    MP3ScaleFactors& out = m_scaleFactors[channel];
    out = MP3ScaleFactors();
    int longCount = kind == 0 ? kMP3LongBands - 1 : kind == 2 ? 6 : 0;
    for (int i = 0; i < longCount; ++i) {
        out.longBands[i] = factors[i];
        m_intensityLimitLong[i] = limits[i];
    }
    int firstShort = kind == 2 ? 3 : 0;
    for (int i = longCount; i < count && kind != 0; ++i) {
        int band = firstShort + (i - longCount) / 3;
        if (band >= kMP3ShortBands - 1)
            break;
        out.shortBands[band][(i - longCount) % 3] = factors[i];
        m_intensityLimitShort[band][(i - longCount) % 3] = limits[i];
    }
}

void CLQMP3ObjFrameV2x::IntensityStereo(int granule)
{
    int scale = m_sideInfo.granules[granule][1].scalefacCompress & 1;
    ApplyIntensity(granule, MP3Tables().intensityV2[(m_modeExtension & 2) != 0 ? 1 : 0][scale]);
}
