#include "resource/audio/mp3/CLQMP3ObjFrame.h"

#include <algorithm>
#include <cstring>

#include "resource/audio/mp3/MP3HuffmanDecoding.h"
#include "resource/audio/mp3/MP3Transforms.h"
#include "resource/compression/bits/CLQBitBuffer.h"

// note [bit reservoir]
// A frame's main data (scale factors and Huffman code of its granules) need not begin in
// the frame: main_data_begin counts back, in bytes, into the main data of the frames before
// it, which an encoder fills with the end of a frame that needed fewer bits than its size.
// So the main data bytes of each frame (everything after its side information; the stray
// bytes and headers between frames are no part of it) are kept, the last kMaxReservoir of
// them, and a frame's granules are read from the kept bytes main_data_begin back, followed
// by its own. A frame that counts back past the bytes kept (the first frames after a cut)
// reads no main data and decodes as silence, so that the overlap and the filterbank still
// move on by its samples.

// note [granule bounds]
// Every count the side information gives is bounded before it drives a loop: big_values
// reaches at most the granule's 576 values, region boundaries come from the band tables
// (counts past the last band end at 576), table selections without a table (4, 14) decode
// as table 0, and the Huffman decoding of a granule stops at the end of its part 2 and 3 or
// at the end of the frame's data, whichever comes first. Requantisation clamps its indexes
// to the two tables. So a frame costs at most a bounded number of steps per value whatever
// its bytes say, and every read stays inside the frame's data.

namespace {

bool IsShort(const MP3GranuleInfo& info)
{
    return info.windowSwitching && info.blockType == 2;
}

bool IsMixed(const MP3GranuleInfo& info)
{
    return IsShort(info) && info.mixed;
}

// Values of a mixed block below this are long-block values.
constexpr int kMixedLongValues = 36;

} // namespace

void CLQMP3ObjFrame::SelectBands(uint32_t rateIndex)
{
    int layout = GetBandLayout();
    int group = layout == 10 ? 0 : layout == 20 ? 1 : 2;
    m_bands = &MP3Bands(group, rateIndex);
}

// see note [bit reservoir]
void CLQMP3ObjFrame::TakeMainData(const uint8_t* bytes, int count)
{
    int begin = m_sideInfo.mainDataBegin;
    // Gathered here first, so that the bit buffer is filled by one copy.
    int gathered = 0;
    if (begin <= m_reservoirFill) {
        std::memcpy(m_gathered, m_reservoir + m_reservoirFill - begin, size_t(begin));
        int own = std::min(count, int(sizeof m_gathered) - begin);
        if (own > 0)
            std::memcpy(m_gathered + begin, bytes, size_t(own));
        gathered = begin + std::max(own, 0);
    }
    if (gathered == 0 || !m_mainData.InitFromBytes(m_gathered, gathered))
        m_mainData.Free();
    int kept = std::min(count, kMaxReservoir);
    int older = std::min(m_reservoirFill, kMaxReservoir - kept);
    std::memmove(m_reservoir, m_reservoir + m_reservoirFill - older, size_t(older));
    if (kept > 0)
        std::memcpy(m_reservoir + older, bytes + (count - kept), size_t(kept));
    m_reservoirFill = older + kept;
}

int CLQMP3ObjFrame::DecodeFrame(CLQBitBuffer& bits, const uint8_t* header, int first, int last)
{
    m_mode = header[3] >> 6;
    m_modeExtension = (header[3] >> 4) & 3;
    m_channels = m_mode == 3 ? 1 : 2;
    int granules = GetGranuleCount();
    ReadSideInfo(bits, m_channels);
    int sideInfoBytes = granules == 2 ? (m_channels == 1 ? 17 : 32) : (m_channels == 1 ? 9 : 17);
    int mainBytes = std::max(bits.GetByteLength() - sideInfoBytes, 0);
    TakeMainData(mainBytes > 0 ? bits.GetData() + sideInfoBytes : nullptr, mainBytes);
    for (int granule = 0; granule < granules; ++granule) {
        for (int channel = 0; channel < m_channels; ++channel) {
            m_part2Start = m_mainData.GetReadBitPos(false);
            ReadScaleFactors(m_mainData, channel, granule);
            DecodeHuffman(m_mainData, channel, granule);
            Requantize(channel, granule);
        }
        ProcessStereo(granule);
        for (int channel = first; channel <= last; ++channel)
            Synthesize(channel, granule);
    }
    int samples = granules * kMP3GranuleValues;
    for (int channel = 0; channel < m_channels; ++channel) {
        if (channel >= first && channel <= last)
            continue;
        for (int i = 0; i < samples; ++i)
            m_pcm[i * m_channels + channel] = 0;
    }
    return samples;
}

void CLQMP3ObjFrame::SetRegions(MP3GranuleInfo& info, int region0Count, int region1Count) const
{
    if (info.windowSwitching) {
        // Region 0 holds 9 short band windows (3 bands) for short blocks, 8 long bands
        // otherwise.
        info.region1Start =
            IsShort(info) && !info.mixed ? 3 * m_bands->shortBounds[3] : m_bands->longBounds[8];
        info.region2Start = kMP3GranuleValues;
        return;
    }
    info.region1Start = m_bands->longBounds[std::min(region0Count + 1, kMP3LongBands)];
    info.region2Start = m_bands->longBounds[std::min(region0Count + region1Count + 2, kMP3LongBands)];
}

bool CLQMP3ObjFrame::ReadGranule(CLQBitBuffer& bits, MP3GranuleInfo& info, int compressBits)
{
    info = MP3GranuleInfo();
    info.part23Length = uint16_t(ReadField(bits, 12));
    info.bigValues = uint16_t(std::min(ReadField(bits, 9), kMP3GranuleValues / 2));
    info.globalGain = uint16_t(ReadField(bits, 8));
    info.scalefacCompress = uint16_t(ReadField(bits, compressBits));
    info.windowSwitching = ReadField(bits, 1) != 0;
    int region0Count = 0, region1Count = 0;
    if (info.windowSwitching) {
        info.blockType = uint8_t(ReadField(bits, 2));
        if (info.blockType == 0)
            return false;
        info.mixed = ReadField(bits, 1) != 0;
        for (int region = 0; region < 2; ++region)
            info.tableSelect[region] = uint8_t(ReadField(bits, 5));
        for (int window = 0; window < 3; ++window)
            info.subblockGain[window] = uint8_t(ReadField(bits, 3));
    } else {
        for (int region = 0; region < 3; ++region)
            info.tableSelect[region] = uint8_t(ReadField(bits, 5));
        region0Count = ReadField(bits, 4);
        region1Count = ReadField(bits, 3);
    }
    SetRegions(info, region0Count, region1Count);
    return true;
}

int CLQMP3ObjFrame::ReadField(CLQBitBuffer& bits, int count)
{
    return int(bits.ReadBits(count, BitOrder::MsbFirst));
}

void CLQMP3ObjFrame::ReadFactors(CLQBitBuffer& bits, int slen, uint8_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = slen != 0 ? uint8_t(ReadField(bits, slen)) : 0;
}

// see note [granule bounds]
void CLQMP3ObjFrame::DecodeHuffman(CLQBitBuffer& bits, int channel, int granule)
{
    const MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
    int64_t dataEnd = bits.GetData() != nullptr ? bits.GetBitLength() : 0;
    int64_t end = std::min(m_part2Start + info.part23Length, dataEnd);
    m_valueCount[channel] = MP3DecodeGranuleValues(info, bits.GetData(), dataEnd, bits.GetReadBitPos(false),
                                                   end, m_values[channel]);
    bits.SkipBits(end - bits.GetReadBitPos(false));
}

int CLQMP3ObjFrame::GainIndex(const MP3GranuleInfo& info, int scaleFactor, int subblockGain) const
{
    bool midSide = m_channels == 2 && m_mode == 1 && (m_modeExtension & 2) != 0;
    int index = -int{info.globalGain} + 8 * subblockGain + 2 * (1 + info.scalefacScale) * scaleFactor +
                (midSide ? 2 : 0);
    return std::clamp(index, kMP3GainIndexMin, kMP3GainIndexMax) - kMP3GainIndexMin;
}

void CLQMP3ObjFrame::RequantizeLong(int channel, const MP3GranuleInfo& info, int to, int bands)
{
    const MP3ComputedTables& tables = MP3Tables();
    const MP3ScaleFactors& factors = m_scaleFactors[channel];
    for (int band = 0; band < bands; ++band) {
        int from = m_bands->longBounds[band];
        int bandEnd = std::min<int>(m_bands->longBounds[band + 1], to);
        if (from >= bandEnd)
            break;
        int scaleFactor = factors.longBands[band] + (info.preflag ? kMP3Pretab[band] : 0);
        float gain = tables.gain[GainIndex(info, scaleFactor, 0)];
        for (int i = from; i < bandEnd; ++i)
            m_spectrum[channel][i] = m_values[channel][i] * gain;
    }
}

void CLQMP3ObjFrame::RequantizeShort(int channel, const MP3GranuleInfo& info, int firstBand)
{
    const MP3ComputedTables& tables = MP3Tables();
    const MP3ScaleFactors& factors = m_scaleFactors[channel];
    int count = m_valueCount[channel];
    for (int band = firstBand; band < kMP3ShortBands; ++band) {
        int width = m_bands->shortBounds[band + 1] - m_bands->shortBounds[band];
        int start = 3 * m_bands->shortBounds[band];
        for (int window = 0; window < 3; ++window) {
            int from = start + window * width;
            if (from >= count)
                return;
            float gain =
                tables.gain[GainIndex(info, factors.shortBands[band][window], info.subblockGain[window])];
            for (int i = from; i < from + width; ++i)
                m_spectrum[channel][i] = m_values[channel][i] * gain;
        }
    }
}

// Values past the count are zero; the count may end inside a band, whose rest is zero too.
void CLQMP3ObjFrame::Requantize(int channel, int granule)
{
    const MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
    float* spectrum = m_spectrum[channel];
    std::fill(spectrum, spectrum + kMP3GranuleValues, 0.0f);
    int count = m_valueCount[channel];
    if (!IsShort(info)) {
        RequantizeLong(channel, info, count, kMP3LongBands);
        return;
    }
    if (info.mixed) {
        RequantizeLong(channel, info, std::min(count, kMixedLongValues), kMP3LongBands);
        RequantizeShort(channel, info, 3);
        return;
    }
    RequantizeShort(channel, info, 0);
}

// Mid/side stereo forms sums and differences (requantisation applied its 1/sqrt(2)); then
// intensity stereo overwrites the bands it codes, see ApplyIntensity.
void CLQMP3ObjFrame::ProcessStereo(int granule)
{
    if (m_channels != 2 || m_mode != 1)
        return;
    int count = std::max(m_valueCount[0], m_valueCount[1]);
    if ((m_modeExtension & 2) != 0) {
        float* left = m_spectrum[0];
        float* right = m_spectrum[1];
        for (int i = 0; i < count; ++i) {
            float mid = left[i];
            float side = right[i];
            left[i] = mid + side;
            right[i] = mid - side;
        }
    }
    const MP3GranuleInfo& left = m_sideInfo.granules[granule][0];
    const MP3GranuleInfo& right = m_sideInfo.granules[granule][1];
    if ((m_modeExtension & 1) != 0 && left.blockType == right.blockType && IsMixed(left) == IsMixed(right))
        IntensityStereo(granule);
    m_valueCount[0] = m_valueCount[1] = count;
}

namespace {

bool AnyNonZero(const float* values, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (values[i] != 0.0f)
            return true;
    return false;
}

void SplitValues(float* left, float* right, int from, int to, const float* gains)
{
    for (int i = from; i < to; ++i) {
        float value = left[i];
        left[i] = value * gains[0];
        right[i] = value * gains[1];
    }
}

} // namespace

// The intensity-coded bands are those above the right channel's last non-zero value (for
// short blocks, window by window). The last band carries no scale factor and takes the
// position of the band below it.
void CLQMP3ObjFrame::ApplyIntensity(int granule, const float (*gains)[2])
{
    const MP3GranuleInfo& info = m_sideInfo.granules[granule][1];
    const float* values = m_values[1];
    const MP3ScaleFactors& factors = m_scaleFactors[1];
    float* left = m_spectrum[0];
    float* right = m_spectrum[1];
    int longBands = kMP3LongBands;
    bool longPart = true;
    if (IsShort(info)) {
        int firstShort = info.mixed ? 3 : 0;
        for (int window = 0; window < 3; ++window) {
            int band = kMP3ShortBands;
            auto windowRange = [&](int b, int& from, int& to) {
                int width = m_bands->shortBounds[b + 1] - m_bands->shortBounds[b];
                from = 3 * m_bands->shortBounds[b] + window * width;
                to = from + width;
            };
            for (; band > firstShort; --band) {
                int from, to;
                windowRange(band - 1, from, to);
                if (AnyNonZero(values, from, to))
                    break;
            }
            longPart = longPart && band == firstShort;
            for (; band < kMP3ShortBands; ++band) {
                int source = std::min(band, kMP3ShortBands - 2);
                int position = factors.shortBands[source][window];
                if (position == m_intensityLimitShort[source][window])
                    continue;
                int from, to;
                windowRange(band, from, to);
                SplitValues(left, right, from, to, gains[position]);
            }
        }
        if (!info.mixed || !longPart)
            return;
        longBands = 0;
        while (m_bands->longBounds[longBands + 1] <= kMixedLongValues)
            ++longBands;
    }
    int band = longBands;
    while (band > 0 && !AnyNonZero(values, m_bands->longBounds[band - 1], m_bands->longBounds[band]))
        --band;
    for (; band < longBands; ++band) {
        int source = std::min(band, kMP3LongBands - 2);
        int position = factors.longBands[source];
        if (position != m_intensityLimitLong[source])
            SplitValues(left, right, m_bands->longBounds[band], m_bands->longBounds[band + 1],
                        gains[position]);
    }
}

void CLQMP3ObjFrame::Reorder(int channel, const MP3GranuleInfo& info, float* out) const
{
    const float* values = m_spectrum[channel];
    int firstBand = 0;
    std::fill(out, out + kMP3GranuleValues, 0.0f);
    if (info.mixed) {
        std::copy(values, values + kMixedLongValues, out);
        firstBand = 3;
    }
    for (int band = firstBand; band < kMP3ShortBands; ++band) {
        int start = m_bands->shortBounds[band];
        int width = m_bands->shortBounds[band + 1] - start;
        for (int window = 0; window < 3; ++window) {
            const float* source = values + 3 * start + window * width;
            for (int k = 0; k < width; ++k) {
                int line = start + k;
                out[(line / 6) * 18 + window * 6 + line % 6] = source[k];
            }
        }
    }
}

// The butterflies of a boundary are read into locals first and the coefficients copied, so
// that the compiler sees nothing aliased and makes each boundary a few vector operations.
void CLQMP3ObjFrame::Antialias(float* values, int subbands) const
{
    const MP3ComputedTables& tables = MP3Tables();
    float cs[8], ca[8];
    std::copy(tables.aliasCs, tables.aliasCs + 8, cs);
    std::copy(tables.aliasCa, tables.aliasCa + 8, ca);
    for (int subband = 1; subband < subbands; ++subband) {
        float* lower = values + 18 * subband - 1;
        float* upper = values + 18 * subband;
        float a[8], b[8];
        for (int i = 0; i < 8; ++i) {
            a[i] = lower[-i];
            b[i] = upper[i];
        }
        for (int i = 0; i < 8; ++i) {
            lower[-i] = a[i] * cs[i] - b[i] * ca[i];
            upper[i] = b[i] * cs[i] + a[i] * ca[i];
        }
    }
}

namespace {

// The frequency inversion: every odd slot of an odd subband is negated.
struct Inversion
{
    float signs[2][18];
    Inversion()
    {
        for (int slot = 0; slot < 18; ++slot) {
            signs[0][slot] = 1.0f;
            signs[1][slot] = slot % 2 == 1 ? -1.0f : 1.0f;
        }
    }
};

} // namespace

void CLQMP3ObjFrame::Hybrid(int channel, const MP3GranuleInfo& info, const float* values, int subbands)
{
    static const Inversion inversion;
    const MP3ComputedTables& tables = MP3Tables();
    int live = std::max(subbands, m_overlapBands[channel]);
    for (int subband = 0; subband < live; ++subband) {
        float* overlap = m_overlap[channel][subband];
        float windowed[36];
        if (subband >= subbands) {
            std::fill(windowed, windowed + 36, 0.0f);
        } else if (IsShort(info) && !(info.mixed && subband < 2)) {
            MP3ImdctShort(values + 18 * subband, tables.shortWindow, windowed);
        } else {
            MP3ImdctLong(values + 18 * subband, tables.longWindows[IsShort(info) ? 0 : info.blockType],
                         windowed);
        }
        const float* signs = inversion.signs[subband % 2];
        float* out = m_hybrid[subband];
        for (int slot = 0; slot < 18; ++slot) {
            out[slot] = (windowed[slot] + overlap[slot]) * signs[slot];
            overlap[slot] = windowed[18 + slot];
        }
    }
    for (int subband = live; subband < 32; ++subband)
        std::fill(m_hybrid[subband], m_hybrid[subband] + 18, 0.0f);
    m_overlapBands[channel] = subbands;
}

// see note [windowing across slots] in MP3Transforms.cpp. The series move on by the
// granule's 18 slots, keeping the last 16 before them.
void CLQMP3ObjFrame::Filterbank(int channel, int granule)
{
    float(*series)[kMP3SeriesLength] = m_series[channel];
    for (int m = 0; m < 32; ++m)
        for (int slot = 0; slot < kMP3HistorySlots; ++slot)
            series[m][slot] = series[m][18 + slot];
    MP3MatrixSlots(m_hybrid, series[0] + kMP3HistorySlots, kMP3SeriesLength);
    float sums[32][kMP3SlotLanes];
    MP3WindowSlots(series, sums);
    // Clamped before the conversion, which rounds toward zero; narrowed as they are stored.
    int32_t samples[32][kMP3SlotLanes];
    for (int j = 0; j < 32; ++j)
        for (int slot = 0; slot < kMP3SlotLanes; ++slot)
            samples[j][slot] = int32_t(std::min(std::max(sums[j][slot], -32768.0f), 32767.0f));
    int16_t* pcm = m_pcm + granule * kMP3GranuleValues * m_channels + channel;
    for (int slot = 0; slot < 18; ++slot)
        for (int j = 0; j < 32; ++j)
            pcm[(32 * slot + j) * m_channels] = int16_t(samples[j][slot]);
}

void CLQMP3ObjFrame::Synthesize(int channel, int granule)
{
    const MP3GranuleInfo& info = m_sideInfo.granules[granule][channel];
    float* values = m_spectrum[channel];
    float reordered[kMP3GranuleValues];
    int subbands = (m_valueCount[channel] + 17) / 18;
    if (IsShort(info)) {
        Reorder(channel, info, reordered);
        values = reordered;
        subbands = 32;
        if (info.mixed)
            Antialias(values, 2);
    } else {
        Antialias(values, std::min(subbands + 1, 32));
        subbands = std::min(subbands + 1, 32);
    }
    Hybrid(channel, info, values, subbands);
    Filterbank(channel, granule);
}
