#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small BMP and icon files of the variants the readers decode, with their names, for the
// reader tests and the bad-input sweep.
struct ImageFileFixture
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// A 16-bit 5-5-5 BMP of 2 x 1: 0x7C00, 0x03E0.
std::vector<uint8_t> Bmp555();
// A 16-bit 5-6-5 bit-field BMP of 3 x 1 (masks after a 40-byte header): red, green, blue.
std::vector<uint8_t> Bmp565();
// A 10 x 3 RLE4 BMP, palette index i = grey level 16 x i: an absolute run of 1..5, a
// delta (3, 1), then a run of 6 and 7.
std::vector<uint8_t> BmpRle4();
// A 2 x 2 32-bit BMP: stored rows {0x11223344, 0x55667788}, {0x99AABBCC, 0xDDEEFF00}.
std::vector<uint8_t> Bmp32();
// A 2 x 1 32-bit bit-field BMP with a 124-byte header: 0x80102030, 0x00405060.
std::vector<uint8_t> BmpVersion5();
// A 4 x 4 24-bit BMP, every pixel white.
std::vector<uint8_t> Bmp24White();
// An RLE8 BMP of 2 x 2 with runs and deltas that leave the picture.
std::vector<uint8_t> BmpRle8OffPicture();
// An icon: a 16 x 16 4-bit entry (index 1 = red, the bottom-left pixel masked) and a
// 32 x 32 32-bit entry of 0x80FF0000.
std::vector<uint8_t> IconTwoEntries();
// Every fixture above, named.
std::vector<ImageFileFixture> AllImageFileFixtures();
