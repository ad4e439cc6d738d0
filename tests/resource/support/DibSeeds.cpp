/*
 * Builds one packed bitmap for each pixel format from small fixed sizes and repeated filler bytes.
 * The filler lengths are the row size, padded to four bytes, times the number of rows, so they
 * must change along with any width, height or bit count.
 */
#include "resource/support/DibSeeds.h"

#include "resource/support/DibBytes.h"

std::vector<std::pair<std::string, std::vector<uint8_t>>> PackedDibSeeds()
{
    std::vector<uint32_t> palette16;
    // Grey ramp from 0 to 15 * 0x111111 = 0xFFFFFF.
    for (uint32_t i = 0; i < 16; ++i)
        palette16.push_back(i * 0x111111);
    std::vector<uint32_t> palette256;
    for (uint32_t i = 0; i < 256; ++i)
        palette256.push_back(i * 0x010101);
    CBitmapInfoHeader version5 = DibHeader(3, 2, 32, kDibBitFields);
    version5.size = 124;
    // The table stays empty because this header carries its masks itself: the 124-byte size leaves
    // zeros from offset 40, and the three writes below fill in red, green and blue.
    std::vector<uint8_t> v5 = PackedDib(version5, {}, std::vector<uint8_t>(24, 0x5A));
    PutLe32(v5, 40, 0x00FF0000);
    PutLe32(v5, 44, 0x0000FF00);
    PutLe32(v5, 48, 0x000000FF);
    CBitmapInfoHeader used = DibHeader(5, 3, 8);
    // Must match the four table entries passed below; the filler index 2 stays within them.
    used.colorsUsed = 4;
    return {
        {"mono", PackedDib(DibHeader(9, 3, 1), {0xFF0000, 0x00FF00}, std::vector<uint8_t>(12, 0xA5))},
        {"4-bit", PackedDib(DibHeader(5, 3, 4), palette16, std::vector<uint8_t>(12, 0x3C))},
        {"8-bit-top-down", PackedDib(DibHeader(5, -3, 8), palette256, std::vector<uint8_t>(24, 0x81))},
        {"8-bit-4-colours-used", PackedDib(used, {1, 2, 3, 4}, std::vector<uint8_t>(24, 2))},
        {"rle8", PackedDib(DibHeader(6, 4, 8, kDibRle8), palette256,
                           Bytes({3, 1, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 2, 1, 2, 7, 0, 1}))},
        {"rle4", PackedDib(DibHeader(6, 4, 4, kDibRle4), palette16,
                           Bytes({3, 0x12, 0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 4, 0x77, 0, 1}))},
        {"16-bit", PackedDib(DibHeader(3, 3, 16), {}, std::vector<uint8_t>(24, 0x7C))},
        {"16-bit-565", PackedDib(DibHeader(3, 3, 16, kDibBitFields), {0xF800, 0x07E0, 0x001F},
                                 std::vector<uint8_t>(24, 0xF0))},
        {"24-bit", PackedDib(DibHeader(3, 2, 24), {}, std::vector<uint8_t>(24, 0x42))},
        {"32-bit", PackedDib(DibHeader(2, 2, 32), {}, std::vector<uint8_t>(16, 0x99))},
        {"32-bit-version-5-masks", v5},
    };
}
