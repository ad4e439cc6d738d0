#include "resource/images/CBitmapRleDecoder.h"

#include "resource/images/CLQImageData.h"

// note [DIB run lengths]
// The bytes come in pairs (n, c). With n > 0 the pair is a run of n indexes: c itself
// (RLE8), or c's high and low nibble taking turns, high first (RLE4). With n = 0, c is an
// escape: 0 ends the line (next row up, column 0), 1 ends the bitmap, 2 takes the next
// pair as a move right by its first byte and up by its second, and c >= 3 opens an
// absolute run of c indexes in the bytes that follow (c bytes for RLE8, c nibbles high
// first for RLE4), padded to an even number of bytes. Rows count from the bottom.

void CBitmapRleDecoder::Reset()
{
    m_row = 0;
    m_column = 0;
    m_absolutePixels = 0;
    m_absoluteBytes = 0;
    m_deltaPending = false;
}

void CBitmapRleDecoder::Decode(const uint8_t* bytes, size_t length, size_t* position, bool* ended,
                               CLQImageData* picture, const uint32_t* lookup)
{
    *ended = false;
    while (*position + 2 <= length && !*ended) {
        uint8_t first = bytes[*position];
        uint8_t second = bytes[*position + 1];
        *position += 2;
        if (m_absoluteBytes > 0) {
            Absolute(first, picture, lookup);
            Absolute(second, picture, lookup);
            m_absoluteBytes -= 2;
        } else if (m_deltaPending) {
            m_column += first;
            m_row += second;
            m_deltaPending = false;
        } else if (first > 0) {
            Repeat(first, second, picture, lookup);
        } else {
            Escape(second, ended);
        }
    }
}

void CBitmapRleDecoder::Escape(uint8_t code, bool* ended)
{
    switch (code) {
    case 0:
        ++m_row;
        m_column = 0;
        break;
    case 1:
        *ended = true;
        break;
    case 2:
        m_deltaPending = true;
        break;
    default: {
        m_absolutePixels = code;
        uint32_t bytes = m_bits == 8 ? code : (code + 1u) / 2;
        m_absoluteBytes = (bytes + 1) & ~1u;
        break;
    }
    }
}

void CBitmapRleDecoder::Repeat(uint8_t count, uint8_t value, CLQImageData* picture, const uint32_t* lookup)
{
    if (m_row < 0 || m_row >= picture->GetHeight()) {
        m_column += count;
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = m_bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
        Put(index, picture, lookup);
    }
}

void CBitmapRleDecoder::Absolute(uint8_t value, CLQImageData* picture, const uint32_t* lookup)
{
    if (m_bits == 8) {
        if (m_absolutePixels > 0) {
            Put(value, picture, lookup);
            --m_absolutePixels;
        }
        return;
    }
    for (uint32_t index : {static_cast<uint32_t>(value >> 4), static_cast<uint32_t>(value & 0x0F)}) {
        if (m_absolutePixels == 0)
            return;
        Put(index, picture, lookup);
        --m_absolutePixels;
    }
}

void CBitmapRleDecoder::Put(uint32_t index, CLQImageData* picture, const uint32_t* lookup)
{
    if (m_row < picture->GetHeight() && m_column < picture->GetWidth()) {
        uint32_t pixel = lookup[index];
        picture->SetPixel(static_cast<int>(m_row), static_cast<int>(m_column),
                          static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                          static_cast<uint8_t>(pixel), 0xFF);
    }
    ++m_column;
}
