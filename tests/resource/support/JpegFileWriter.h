#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Baseline JPEG files written field by field from given quantised coefficients, for the
// reader's tests and the fuzz seeds. The DC tables code symbol s as the 4 bits of s and
// the AC tables symbol s as the 8 bits of s, so that any coefficient can be written; or,
// on request, canonical codes of varied lengths.

struct JpegComponentLayout
{
    uint8_t identifier;
    int h; // sampling factors
    int v;
    uint8_t quantisationTable = 0;
    uint8_t dcTable = 0;
    uint8_t acTable = 0;
};

struct JpegFileLayout
{
    int width = 8;
    int height = 8;
    std::vector<JpegComponentLayout> components;
    // 8-bit quantisation values in zigzag order, table 0 first; one table of all 1 when empty.
    std::vector<std::vector<uint8_t>> quantisation;
    int restartInterval = 0;
    // The restart marker (counted from 0) written with a wrong number; -1 for none.
    int wrongRestart = -1;
    uint8_t frameMarker = 0xC0;
    std::string comment;     // a COM segment when not empty
    bool app0 = true;        // a JFIF header of 72 dots per inch
    int adobeTransform = -1; // an Adobe segment (APP14) with this colour transform when 0..255
    bool endMarker = true;
    int huffmanTables = 4; // DC and AC tables 0 .. huffmanTables - 1
    // Codes of 2 to 16 bits in the proportions of a photograph's tables (DC categories 0..11,
    // AC sizes 1..10 with every run), instead of 4-bit DC and 8-bit AC codes.
    bool variedCodeLengths = false;
    // Quantised coefficients in zigzag order of the block at (block row, block column) of
    // the component (index in components), in its own block grid of MCU layout.
    std::function<void(int component, int blockRow, int blockColumn, int16_t* zigzag)> coefficients;
};

std::vector<uint8_t> WriteJpeg(const JpegFileLayout& layout);

struct JpegFixture
{
    const char* name;
    std::vector<uint8_t> bytes;
};
// Small files of every layout the reader has a path for and some it has not: the fuzz
// seeds and the sweep's inputs.
std::vector<JpegFixture> JpegFixtures();
// The usual three components with identifiers 1, 2, 3: Y at h x v, Cb and Cr at 1 x 1, Y
// on quantisation table 0, chroma on table 1.
std::vector<JpegComponentLayout> YCbCrComponents(int h, int v);
// Seeded smooth coefficients with noise: a DC that wanders and a few AC values.
void NoisyCoefficients(uint32_t seed, int component, int blockRow, int blockColumn, int16_t* zigzag);
