/*
 * Serialises bitmap headers, colour tables and pixel bytes into one packed buffer, with PutLe32
 * writing the header fields and then appending the table entries.
 */
#include "resource/support/DibBytes.h"

CBitmapInfoHeader DibHeader(int width, int height, int bitCount, uint32_t compression)
{
    return {40, width, height, 1, static_cast<uint16_t>(bitCount), compression, 0, 0, 0, 0, 0};
}

void PutLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    // Growth zero-fills the gap, so an offset equal to the current size appends.
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> DibHeaderBytes(const CBitmapInfoHeader& h)
{
    // A size field below 40 still yields 40 bytes, as the ten writes below fill exactly that much.
    std::vector<uint8_t> bytes(h.size > 40 ? h.size : 40);
    PutLe32(bytes, 0, h.size);
    PutLe32(bytes, 4, static_cast<uint32_t>(h.width));
    PutLe32(bytes, 8, static_cast<uint32_t>(h.height));
    // Two 16-bit fields share this word: one plane at 24 bits gives 0x00180001, stored as 01 00 18
    // 00.
    PutLe32(bytes, 12, h.planes | static_cast<uint32_t>(h.bitCount) << 16);
    PutLe32(bytes, 16, h.compression);
    PutLe32(bytes, 20, h.imageSize);
    PutLe32(bytes, 24, static_cast<uint32_t>(h.xPelsPerMeter));
    PutLe32(bytes, 28, static_cast<uint32_t>(h.yPelsPerMeter));
    PutLe32(bytes, 32, h.colorsUsed);
    PutLe32(bytes, 36, h.colorsImportant);
    return bytes;
}

std::vector<uint8_t> PackedDib(const CBitmapInfoHeader& header, const std::vector<uint32_t>& table,
                               const std::vector<uint8_t>& bits)
{
    std::vector<uint8_t> bytes = DibHeaderBytes(header);
    for (uint32_t entry : table)
        PutLe32(bytes, bytes.size(), entry);
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    return bytes;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}
