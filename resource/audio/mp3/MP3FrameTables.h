#pragma once

#include <cstdint>

// The frame header fields of MPEG audio and the tables they index.

// The version field (bits 19-20 of the header): 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved.
enum class MP3Version : uint8_t
{
    Mpeg25 = 0,
    Reserved = 1,
    Mpeg2 = 2,
    Mpeg1 = 3,
};

// Samples per second for the version and rate index 0-2; 0 otherwise.
uint32_t MP3SampleRate(MP3Version version, uint32_t rateIndex);
// Kilobits per second for the version, the layer field (3 Layer I, 2 Layer II, 1 Layer III)
// and the bit-rate index: 0 for index 0 (free format), -1 for 15 and anything invalid.
int32_t MP3BitRate(MP3Version version, uint32_t layerField, uint32_t bitRateIndex);
// The frame-length coefficient: frame bytes = coefficient x kbit/s / rate + padding.
uint32_t MP3FrameCoefficient(MP3Version version, uint32_t layerField);
