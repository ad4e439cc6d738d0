#pragma once

#include <cstddef>
#include <cstdint>

class CLQImageData;

// The run-length formats of device-independent bitmaps (RLE8 and RLE4) decoded pair by
// pair into a picture; see note [DIB run lengths] in the .cpp. The state (the place, an
// open absolute run, a pending delta) carries over from one block of bytes to the next.
// Positions outside the picture are dropped.
class CBitmapRleDecoder
{
public:
    // bits: 8 for RLE8, 4 for RLE4.
    explicit CBitmapRleDecoder(int bits) : m_bits(bits) {}

    // Back to the bottom-left corner with nothing open.
    void Reset();
    // Decodes the pairs of bytes from *position until the bitmap ends (*ended set) or fewer
    // than two bytes are left; lookup holds the pixel of each of the 256 indexes.
    void Decode(const uint8_t* bytes, size_t length, size_t* position, bool* ended, CLQImageData* picture,
                const uint32_t* lookup);

private:
    void Escape(uint8_t code, bool* ended);
    void Repeat(uint8_t count, uint8_t value, CLQImageData* picture, const uint32_t* lookup);
    void Absolute(uint8_t value, CLQImageData* picture, const uint32_t* lookup);
    void Put(uint32_t index, CLQImageData* picture, const uint32_t* lookup);

    int m_bits;
    int64_t m_row = 0; // counted from the bottom, as CLQImageData::SetPixel counts
    int64_t m_column = 0;
    uint32_t m_absolutePixels = 0; // indexes still to come in the open absolute run
    uint32_t m_absoluteBytes = 0;  // its bytes still to come, the padding included
    bool m_deltaPending = false;   // the next pair is the delta's (right, up)
};
