/*
 * Turns the raw version, layer, bit-rate and sample-rate fields of a frame header into the numbers
 * needed to work out a frame's length. The lookups keep no state. A bad sample-rate field yields
 * 0, so callers must check it before dividing.
 */
#include "resource/audio/mp3/MP3FrameTables.h"

namespace {

// Bit rates in kbit/s by index 1 to 14.
constexpr int32_t kMpeg1Layer1[14] = {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr int32_t kMpeg1Layer2[14] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int32_t kMpeg1Layer3[14] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int32_t kMpeg2Layer1[14] = {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
// Layers II and III of MPEG-2, and Layer III of its 2.5 extension, which keeps this row.
constexpr int32_t kMpeg2Layer23[14] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

constexpr uint32_t kRates[4][3] = {
    {11025, 12000, 8000},  // MPEG-2.5
    {0, 0, 0},             // reserved
    {22050, 24000, 16000}, // MPEG-2
    {44100, 48000, 32000}, // MPEG-1
};

const int32_t* BitRateRow(MP3Version version, uint32_t layerField)
{
    switch (version) {
    case MP3Version::Mpeg1:
        return layerField == 3 ? kMpeg1Layer1 : layerField == 2 ? kMpeg1Layer2 : kMpeg1Layer3;
    case MP3Version::Mpeg2:
        return layerField == 3 ? kMpeg2Layer1 : kMpeg2Layer23;
    case MP3Version::Mpeg25:
        return layerField == 3 ? kMpeg1Layer1 : layerField == 2 ? kMpeg1Layer2 : kMpeg2Layer23;
    default:
        return nullptr;
    }
}

} // namespace

uint32_t MP3SampleRate(MP3Version version, uint32_t rateIndex)
{
    // The mask keeps the row within the four, and the reserved version lands on the row of zeros.
    return rateIndex < 3 ? kRates[static_cast<uint32_t>(version) & 3][rateIndex] : 0;
}

int32_t MP3BitRate(MP3Version version, uint32_t layerField, uint32_t bitRateIndex)
{
    const int32_t* row = BitRateRow(version, layerField);
    // Tested first, so index 0 answers 0 whatever the version and layer.
    if (bitRateIndex == 0)
        return 0;
    if (row == nullptr || layerField == 0 || bitRateIndex >= 15)
        return -1;
    // The rows start at index 1: MPEG-1 Layer III with index 9 reads element 8, 128 kbit/s.
    return row[bitRateIndex - 1];
}

uint32_t MP3FrameCoefficient(MP3Version version, uint32_t layerField)
{
    uint32_t coefficient = layerField == 3 ? 48000 : 144000;
    // An MPEG-2 Layer III frame carries 576 samples, not 1152, hence the half: 144000 x 128 /
    // 44100 gives 417 whole bytes, 72000 x 64 / 22050 gives 208.
    return version == MP3Version::Mpeg1 ? coefficient : coefficient / 2;
}
