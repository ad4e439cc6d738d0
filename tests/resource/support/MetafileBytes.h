#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "resource/support/ImageFileFixtures.h"

// Windows and enhanced metafiles built record by record for the vector readers' tests, the
// bad-input sweep and the fuzz seeds.

// A Windows metafile record: its function and its parameter bytes.
struct WmfRecord
{
    uint16_t function;
    std::vector<uint8_t> parameters;
};

// Parameter bytes of 16-bit words (negative values as two's complement).
std::vector<uint8_t> WmfWords(std::initializer_list<int> words);
// The metafile header (9 words, version 0x0300, the objects, the largest record and the
// size of what follows), the records and the end-of-file record; with units per inch
// above 0, a placeable header of the bounds in front, with its checksum.
std::vector<uint8_t> WmfFile(const std::vector<WmfRecord>& records, uint16_t objects, int unitsPerInch = 0,
                             std::initializer_list<int> bounds = {0, 0, 0, 0});

// An enhanced metafile record: its type and its parameter bytes (a multiple of 4).
struct EmfRecord
{
    uint32_t type;
    std::vector<uint8_t> parameters;
};

// Parameter bytes of 32-bit values.
std::vector<uint8_t> EmfLongs(std::initializer_list<int64_t> values);
// The 88-byte header (the bounds and the frame as given, the total bytes and records, the
// handle count), the records and the end-of-file record.
std::vector<uint8_t> EmfFile(const std::vector<EmfRecord>& records, std::initializer_list<int> bounds,
                             std::initializer_list<int> frame);

// A few of each, named: the seeds of the vector readers' sweep and fuzz targets.
std::vector<ImageFileFixture> WmfFixtures();
std::vector<ImageFileFixture> EmfFixtures();
