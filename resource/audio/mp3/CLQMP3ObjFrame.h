#pragma once

#include <cstdint>

#include "resource/audio/mp3/MP3DecodeTables.h"
#include "resource/audio/mp3/MP3Transforms.h"
#include "resource/compression/bits/CLQBitBuffer.h"

// The side information of one granule and channel.
struct MP3GranuleInfo
{
    uint16_t part23Length = 0; // bits of scale factors and Huffman code
    uint16_t bigValues = 0;    // pairs, at most 288 once read
    uint16_t globalGain = 0;
    uint16_t scalefacCompress = 0;
    bool windowSwitching = false;
    uint8_t blockType = 0;
    bool mixed = false;
    uint8_t tableSelect[3] = {};
    uint8_t subblockGain[3] = {};
    uint16_t region1Start = 0; // values where region 1 and region 2 begin
    uint16_t region2Start = 0;
    bool preflag = false;
    bool scalefacScale = false;
    uint8_t count1Table = 0;
};

struct MP3SideInfo
{
    uint16_t mainDataBegin = 0; // bytes of earlier frames' main data where this frame's begins
    uint8_t privateBits = 0;
    uint8_t scfsi[2][4] = {};
    MP3GranuleInfo granules[2][2]; // [granule][channel]
};

// The scale factors of one channel: long bands, short bands by window.
struct MP3ScaleFactors
{
    uint8_t longBands[kMP3LongBands] = {};
    uint8_t shortBands[kMP3ShortBands][3] = {};
};

// A Layer III frame decoder: the side information, scale factors, spectral values and the
// synthesis state of both channels, kept from frame to frame. The subclasses read the
// version's side information and scale factors and apply its intensity stereo; the rest is
// common. DecodeFrame runs the operations in order over one frame's data.
class CLQMP3ObjFrame
{
public:
    static constexpr int kMaxSamples = 2 * kMP3GranuleValues;

    CLQMP3ObjFrame() = default;
    virtual ~CLQMP3ObjFrame() = default;
    CLQMP3ObjFrame(const CLQMP3ObjFrame&) = delete;
    CLQMP3ObjFrame& operator=(const CLQMP3ObjFrame&) = delete;

    virtual int GetGranuleCount() = 0;
    // 10 for MPEG-1, 20 for MPEG-2, 25 for MPEG-2.5: picks the group of band tables.
    virtual int GetBandLayout() = 0;
    virtual void ReadSideInfo(CLQBitBuffer& bits, int channels) = 0;
    virtual void ReadScaleFactors(CLQBitBuffer& bits, int channel, int granule) = 0;
    virtual void DecodeHuffman(CLQBitBuffer& bits, int channel, int granule);
    virtual void Requantize(int channel, int granule);
    virtual void ProcessStereo(int granule);
    virtual void Synthesize(int channel, int granule);
    virtual void IntensityStereo(int granule) = 0;

    // Picks the band tables from the layout and the rate index of the first frame; later
    // frames keep them.
    void SelectBands(uint32_t rateIndex);
    // Decodes the frame after the 4-byte header (its data already in bits; its main data may
    // begin in the frames decoded before, see note [bit reservoir]) into interleaved
    // samples of the header's channel count; the channels from first to last are written,
    // the others left as they are. Answers the samples per channel.
    int DecodeFrame(CLQBitBuffer& bits, const uint8_t* header, int first, int last);

    const int16_t* GetPcm() const { return m_pcm; }
    int16_t* GetPcm() { return m_pcm; }
    const MP3SideInfo& GetSideInfo() const { return m_sideInfo; }
    const MP3ScaleFactors& GetScaleFactors(int channel) const { return m_scaleFactors[channel]; }
    // The Huffman-decoded values of a channel, each raised to the power 4/3 with its sign,
    // and the count up to the last one decoded.
    const float* GetValues(int channel) const { return m_values[channel]; }
    int GetValueCount(int channel) const { return m_valueCount[channel]; }
    const float* GetSpectrum(int channel) const { return m_spectrum[channel]; }
    const MP3BandTable& GetBands() const { return *m_bands; }

protected:
    // The granule fields both versions share, from part2_3_length to the regions; answers
    // false on a forbidden block type (window switching with block type 0), which ends the
    // side information.
    bool ReadGranule(CLQBitBuffer& bits, MP3GranuleInfo& info, int compressBits);
    // A field of count bits (1 to 12), most significant first; bits past the data read as 0.
    static int ReadField(CLQBitBuffer& bits, int count);
    // Reads count scale factors of slen bits into values (0 without bits).
    static void ReadFactors(CLQBitBuffer& bits, int slen, uint8_t* values, int count);
    // Applies the intensity gains (left, right by position) to the bands above the right
    // channel's last non-zero value, except at positions equal to the band's limit.
    void ApplyIntensity(int granule, const float (*gains)[2]);

    MP3SideInfo m_sideInfo;
    MP3ScaleFactors m_scaleFactors[2];
    // The intensity position that marks a band as not intensity-coded, by band.
    uint8_t m_intensityLimitLong[kMP3LongBands] = {};
    uint8_t m_intensityLimitShort[kMP3ShortBands][3] = {};
    int m_channels = 0;
    uint8_t m_mode = 0;
    uint8_t m_modeExtension = 0;
    const MP3BandTable* m_bands = &kMP3BandTables[0]; // not owned

private:
    // The long bands below bands, up to value to.
    void RequantizeLong(int channel, const MP3GranuleInfo& info, int to, int bands);
    void RequantizeShort(int channel, const MP3GranuleInfo& info, int firstBand);
    int GainIndex(const MP3GranuleInfo& info, int scaleFactor, int subblockGain) const;
    void SetRegions(MP3GranuleInfo& info, int region0Count, int region1Count) const;
    // Brings short-block values from band-window order into subband order, where each
    // subband holds its three windows of 6 values.
    void Reorder(int channel, const MP3GranuleInfo& info, float* out) const;
    void Antialias(float* values, int subbands) const;
    // IMDCT, overlap-add and frequency inversion of the subbands below subbands (those above
    // only give out their overlap).
    void Hybrid(int channel, const MP3GranuleInfo& info, const float* values, int subbands);
    void Filterbank(int channel, int granule);

    // Values past 576 absorb the last count-1 quadruple.
    float m_values[2][kMP3GranuleValues + 4] = {};
    int m_valueCount[2] = {};
    // see note [bit reservoir] in the .cpp
    void TakeMainData(const uint8_t* bytes, int count);

    // main_data_begin reaches back at most 511 bytes (9 bits).
    static constexpr int kMaxReservoir = 511;
    uint8_t m_reservoir[kMaxReservoir] = {};
    int m_reservoirFill = 0;
    // The kept bytes a frame's main data begins with and its own (a Layer III frame holds at
    // most 1441 bytes).
    uint8_t m_gathered[kMaxReservoir + 1536] = {};
    // The current frame's main data, from where main_data_begin points.
    CLQBitBuffer m_mainData;
    int64_t m_part2Start = 0; // bit position of the current granule's scale factors
    float m_spectrum[2][kMP3GranuleValues] = {};
    // The IMDCT's second halves, overlapped with the next granule, and this granule's
    // subband samples, slot by slot in each subband's row (the padding lanes stay 0).
    float m_overlap[2][32][18] = {};
    int m_overlapBands[2] = {}; // subbands whose overlap may be non-zero
    float m_hybrid[32][kMP3SlotLanes] = {};
    // The matrixing's DCT values of each channel as series over the last slots, see note
    // [windowing across slots] in MP3Transforms.cpp.
    float m_series[2][32][kMP3SeriesLength] = {};
    int16_t m_pcm[2 * kMaxSamples] = {};
};
