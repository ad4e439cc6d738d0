/*
 * Builds tiny image files with known bytes, one function per variant. Pixel data is written by
 * hand in stored order, joined to a header by PackedDib or DibHeaderBytes and then framed by
 * BmpFile or IconFile. The second argument of BmpFile must equal header plus masks plus palette,
 * or the file would point past or short of its pixels.
 */
#include "resource/support/ImageFileFixtures.h"

#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileBytes.h"

std::vector<uint8_t> Bmp555()
{
    return BmpFile(PackedDib(DibHeader(2, 1, 16), {}, Bytes({0x00, 0x7C, 0xE0, 0x03})), 40);
}

std::vector<uint8_t> Bmp565()
{
    // Three 2-byte pixels fill 6 bytes and the two zeros pad the row to a multiple of 4. The masks
    // add 12 bytes to the 40-byte header, giving 52.
    return BmpFile(PackedDib(DibHeader(3, 1, 16, kDibBitFields), {0xF800, 0x07E0, 0x001F},
                             Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0})),
                   52);
}

std::vector<uint8_t> BmpRle4()
{
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 16; ++i)
        palette.push_back(0x111111 * i);
    // Absolute 5 nibbles (3 bytes and a pad byte), delta (3, 1), then 2 pixels 6, 7, end.
    std::vector<uint8_t> bits = Bytes({0, 5, 0x12, 0x34, 0x50, 0, 0, 2, 3, 1, 2, 0x67, 0, 1});
    // The delta moves from column 5 to column 8, so pixels 6 and 7 land in the last two of the 10
    // columns.
    return BmpFile(PackedDib(DibHeader(10, 3, 4, kDibRle4), palette, bits), 40 + 64);
}

std::vector<uint8_t> Bmp32()
{
    std::vector<uint8_t> bits;
    for (uint32_t pixel : {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u})
        PutLe32(bits, bits.size(), pixel);
    return BmpFile(PackedDib(DibHeader(2, 2, 32), {}, bits), 40);
}

std::vector<uint8_t> BmpVersion5()
{
    CBitmapInfoHeader header = DibHeader(2, 1, 32, kDibBitFields);
    header.size = 124;
    std::vector<uint8_t> block = DibHeaderBytes(header);
    // These masks lie inside the 124-byte header, so the pixels begin at byte 124 of the block.
    PutLe32(block, 40, 0x00FF0000);
    PutLe32(block, 44, 0x0000FF00);
    PutLe32(block, 48, 0x000000FF);
    PutLe32(block, 52, 0xFF000000);
    PutLe32(block, 124, 0x80102030);
    PutLe32(block, 128, 0x00405060);
    return BmpFile(block, 124);
}

std::vector<uint8_t> Bmp24White()
{
    return BmpFile(PackedDib(DibHeader(4, 4, 24), {}, std::vector<uint8_t>(48, 0xFF)), 40);
}

std::vector<uint8_t> BmpRle8OffPicture()
{
    std::vector<uint32_t> palette = {0x000000, 0xFFFFFF};
    // Each run of 255 overshoots the 2-pixel row, the delta jumps 200 columns and 200 rows, and
    // the absolute run of 3 carries a pad byte.
    std::vector<uint8_t> bits = Bytes({255, 1, 0, 2, 200, 200, 0, 0, 255, 1, 0, 3, 1, 1, 1, 0, 0, 1});
    return BmpFile(PackedDib(DibHeader(2, 2, 8, kDibRle8), palette, bits), 48);
}

std::vector<uint8_t> IconTwoEntries()
{
    std::vector<uint32_t> palette(16, 0);
    palette[1] = 0xFF0000;
    // The header height of 32 counts 16 colour rows and 16 mask rows; a colour row takes 8 bytes.
    std::vector<uint8_t> small = PackedDib(DibHeader(16, 32, 4), palette, std::vector<uint8_t>(8 * 16, 0x11));
    // A mask row needs 2 bytes for 16 pixels and is padded to 4.
    std::vector<uint8_t> mask(4 * 16, 0);
    mask[0] = 0x80; // mask row 0 is the bottom row
    small.insert(small.end(), mask.begin(), mask.end());

    std::vector<uint8_t> large = DibHeaderBytes(DibHeader(32, 64, 32));
    for (int i = 0; i < 32 * 32; ++i)
        PutLe32(large, large.size(), 0x80FF0000);
    large.resize(large.size() + 4 * 32, 0);
    return IconFile({{16, 16, 16, 4, small}, {32, 32, 0, 32, large}});
}

std::vector<ImageFileFixture> AllImageFileFixtures()
{
    return {{"555", Bmp555()},
            {"565", Bmp565()},
            {"rle4", BmpRle4()},
            {"32", Bmp32()},
            {"v5", BmpVersion5()},
            {"24", Bmp24White()},
            {"rle8", BmpRle8OffPicture()},
            {"icon", IconTwoEntries()}};
}
