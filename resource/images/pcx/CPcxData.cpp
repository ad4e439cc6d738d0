/*
 * Turns the bytes after a PCX header into pixels of a picture that the caller has already
 * allocated. DecodeRows first prepares what the layout needs, a palette from the end of the file
 * or a buffer for one line, and then hands over to the run-length or the uncompressed loop. The
 * uncompressed loop reads whole rows and picks pixels out of them with PutPixel, while the
 * run-length loop feeds single bytes to PutByte, which keeps its place through the caller's
 * counters. Both paths number rows from the bottom, so decoding starts at height - 1 and ends at
 * 0. For the 16-colour layouts SetHeaderPalette has to run before DecodeRows, or the indices come
 * out as near-black grays.
 */
#include "resource/images/pcx/CPcxData.h"

#include <algorithm>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/registry/CLQImageFile.h"

namespace {

constexpr int kPcxPaletteBytes = 768;
constexpr uint8_t kPcxPaletteMarker = 12;
constexpr int64_t kPcxHeaderBytes = 128;
constexpr int kPcxHeaderColours = 16;

} // namespace

CPcxData::CPcxData(uint8_t planes, uint8_t encoding, uint8_t bitsPerPixel, uint16_t bytesPerLine)
    : m_planes(planes), m_encoding(encoding), m_bitsPerPixel(bitsPerPixel), m_bytesPerLine(bytesPerLine)
{
}

CPcxData::~CPcxData() = default;

void CPcxData::DecodeRows(CLQImageData*, ICOByteStream*, int64_t, int64_t*) {}

// The base class decodes nothing and leaves the picture as it was allocated; false here would end
// a run-length loop at its first byte.
bool CPcxData::PutByte(CLQImageData*, int*, int*, uint8_t, int*, int*)
{
    return false;
}

void CPcxData::PutPixel(CLQImageData*, int, int, const uint8_t*) {}

// One plane of 1 bit is left out on purpose: it is drawn in plain black and white and needs no
// palette.
bool CPcxData::IsHeaderPaletteLayout(uint8_t planes, uint8_t bitsPerPixel)
{
    return (bitsPerPixel == 1 && planes >= 2 && planes <= 4) ||
           (planes == 1 && (bitsPerPixel == 2 || bitsPerPixel == 4));
}

bool CPcxData::IsDecodedLayout(uint8_t planes, uint8_t bitsPerPixel)
{
    return (bitsPerPixel == 8 && (planes == 1 || planes == 3)) || (planes == 1 && bitsPerPixel == 1) ||
           IsHeaderPaletteLayout(planes, bitsPerPixel);
}

void CPcxData::SetHeaderPalette(const uint8_t* colours)
{
    // All 768 bytes are allocated and zeroed although only 48 are filled, so PaletteColour can
    // look up any byte value without a range check, and entries past the 16th are black.
    m_palette.reset(new (std::nothrow) uint8_t[kPcxPaletteBytes]());
    if (m_palette != nullptr)
        std::copy(colours, colours + kPcxHeaderColours * 3, m_palette.get());
}

uint32_t CPcxData::PaletteColour(uint8_t index) const
{
    // Index 0x40 without a palette gives 0xFF404040. This also covers a palette that could not be
    // allocated or read.
    if (m_palette == nullptr)
        return 0xFF000000u | uint32_t{index} << 16 | uint32_t{index} << 8 | index;
    // The highest index, 255, starts at byte 765, so its three bytes are the last of the 768.
    const uint8_t* entry = m_palette.get() + 3 * index;
    return 0xFF000000u | uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
}

void CPcxData::WritePixel(CLQImageData* picture, int row, int column, uint32_t colour)
{
    picture->SetPixel(row, column, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                      static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24));
}

void CPcxData5::DecodeRows(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize,
                           int64_t* consumed)
{
    // The palette is the last 768 bytes with its marker just before them. The size must exceed 128
    // + 1 + 768 = 897 bytes, so that header, marker and palette cannot overlap.
    if (m_planes == 1 && m_bitsPerPixel == 8 && streamSize > kPcxHeaderBytes + 1 + kPcxPaletteBytes) {
        stream->Seek(streamSize - kPcxPaletteBytes - 1);
        uint8_t marker = 0;
        if (ReadImageBytes(stream, &marker, 1) && marker == kPcxPaletteMarker) {
            m_palette.reset(new (std::nothrow) uint8_t[kPcxPaletteBytes]);
            // A palette read only in part is dropped whole, which falls back to grays instead of
            // using unset bytes.
            if (m_palette != nullptr && !ReadImageBytes(stream, m_palette.get(), kPcxPaletteBytes))
                m_palette.reset();
        }
        // The palette lookup moved the stream to the end of the file; the rows start at *consumed,
        // which must still hold the position just after the header.
        stream->Seek(*consumed);
    }
    if (IsHeaderPaletteLayout(m_planes, m_bitsPerPixel)) {
        m_line.reset(new (std::nothrow) uint8_t[uint32_t{m_planes} * m_bytesPerLine]);
        m_lineFill = 0;
        if (m_line == nullptr)
            return;
    }
    if (m_encoding == 1)
        DecodeRle(picture, stream, consumed);
    else
        DecodeUncompressed(picture, stream, consumed);
}

void CPcxData5::DecodeUncompressed(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed)
{
    // At most 255 * 65535, which fits 32 bits.
    uint32_t rowSize = uint32_t{m_planes} * m_bytesPerLine;
    std::unique_ptr<uint8_t[]> rowBytes(new (std::nothrow) uint8_t[rowSize > 0 ? rowSize : 1]);
    if (rowBytes == nullptr)
        return;
    int width = picture->GetWidth();
    int height = picture->GetHeight();
    for (int y = 0; y < height; ++y) {
        // A short row ends the decode: the rows already written stay, the others keep their
        // allocated colour, and *consumed counts whole rows only.
        if (!ReadImageBytes(stream, rowBytes.get(), rowSize))
            return;
        *consumed += rowSize;
        for (int x = 0; x < width; ++x)
            PutPixel(picture, height - 1 - y, x, rowBytes.get());
    }
}

void CPcxData5::PutPixel(CLQImageData* picture, int row, int column, const uint8_t* rowBytes)
{
    // A column whose byte lies beyond the line stays black: nothing is read past the row.
    auto x = static_cast<uint32_t>(column);
    if (m_planes == 3 && m_bitsPerPixel == 8) {
        if (x >= m_bytesPerLine)
            return;
        // The three planes follow each other within the row. With 100 bytes per line, column 5
        // takes red from byte 5, green from 105 and blue from 205.
        WritePixel(picture, row, column,
                   0xFF000000u | uint32_t{rowBytes[x]} << 16 | uint32_t{rowBytes[x + m_bytesPerLine]} << 8 |
                       rowBytes[x + 2u * m_bytesPerLine]);
    } else if (m_planes == 1 && m_bitsPerPixel == 1) {
        if (x / 8 >= m_bytesPerLine)
            return;
        // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
        bool white = (rowBytes[x / 8] >> (7 - x % 8) & 1) != 0;
        WritePixel(picture, row, column, white ? 0xFFFFFFFFu : 0xFF000000u);
    } else if (m_planes == 1 && m_bitsPerPixel == 8) {
        if (x >= m_bytesPerLine)
            return;
        WritePixel(picture, row, column, PaletteColour(rowBytes[x]));
    } else if (IsHeaderPaletteLayout(m_planes, m_bitsPerPixel)) {
        // The product is taken in 64 bits so that a large column cannot wrap round to a small byte
        // offset and pass the check.
        if (uint64_t{x} * m_bitsPerPixel / 8 >= m_bytesPerLine)
            return;
        WritePixel(picture, row, column, PaletteColour(GetPlanarIndex(rowBytes, x)));
    }
}

// Plane p holds bit (or bit pair, nibble) p of each index, the leftmost pixel in the
// high bits of a byte.
uint8_t CPcxData5::GetPlanarIndex(const uint8_t* rowBytes, uint32_t x) const
{
    uint32_t bit = x * m_bitsPerPixel;
    // With 1 bit per pixel, column 10 lies in byte 1 at shift 8 - 1 - 2 = 5; if planes 0 and 2
    // have that bit set, the index is 1 + 4 = 5. With 4 bits, even columns use shift 4 and odd
    // ones shift 0.
    uint32_t shift = 8 - m_bitsPerPixel - bit % 8;
    uint32_t field = (1u << m_bitsPerPixel) - 1;
    uint32_t index = 0;
    for (uint32_t p = 0; p < m_planes; ++p)
        index |= (rowBytes[p * m_bytesPerLine + bit / 8] >> shift & field) << (p * m_bitsPerPixel);
    return static_cast<uint8_t>(index);
}

bool CPcxData5::PutLineByte(CLQImageData* picture, int* row, uint8_t byte)
{
    uint32_t lineBytes = uint32_t{m_planes} * m_bytesPerLine;
    // Stopping on an empty line matters because the store below would otherwise write past a
    // buffer of no bytes.
    if (m_line == nullptr || lineBytes == 0)
        return false;
    // m_lineFill stays below lineBytes between calls, and since it outlives the call, a run may
    // cross from one plane or line into the next.
    m_line[m_lineFill++] = byte;
    if (m_lineFill < lineBytes)
        return true;
    m_lineFill = 0;
    for (int x = 0; x < picture->GetWidth(); ++x)
        PutPixel(picture, *row, x, m_line.get());
    --*row;
    return *row >= 0;
}

void CPcxData5::DecodeRle(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed)
{
    int row = picture->GetHeight() - 1;
    int column = 0;
    int plane = 0;
    int byteInLine = 0;
    uint8_t byte = 0;
    while (ReadImageBytes(stream, &byte, 1)) {
        ++*consumed;
        int repeat = 1;
        // A byte above 0xC0 is a count for the byte after it: 0xC5 0x1F stands for five times
        // 0x1F. Anything up to and including 0xC0 is a pixel byte itself, so a pixel byte of 0xC8
        // has to be stored as 0xC1 0xC8.
        if (byte > 0xC0) {
            repeat = byte - 0xC0;
            if (!ReadImageBytes(stream, &byte, 1))
                return;
            ++*consumed;
        }
        for (int i = 0; i < repeat; ++i) {
            // Stopping once the bottom row is done keeps what follows the rows, such as the
            // palette, from being taken for pixels.
            if (!PutByte(picture, &row, &column, byte, &plane, &byteInLine))
                return;
        }
    }
}

bool CPcxData5::EndOfLine(int* row, int* column, int* byteInLine)
{
    *column = 0;
    *byteInLine = 0;
    --*row;
    return *row >= 0;
}

bool CPcxData5::PutSinglePlaneByte(CLQImageData* picture, int* row, int* column, uint8_t byte,
                                   int* byteInLine)
{
    int width = picture->GetWidth();
    if (m_bitsPerPixel == 1) {
        // Bits past the width are padding: at width 10 the second byte gives two pixels and its
        // other six bits are dropped.
        for (int bit = 7; bit >= 0 && *column < width; --bit, ++*column)
            WritePixel(picture, *row, *column, (byte >> bit & 1) != 0 ? 0xFFFFFFFFu : 0xFF000000u);
    } else if (m_bitsPerPixel == 8) {
        if (*column < width) {
            WritePixel(picture, *row, *column, PaletteColour(byte));
            ++*column;
        }
    } else {
        return false;
    }
    // Padding bytes count too, because a line ends after m_bytesPerLine bytes and not when the
    // column reaches the width.
    if (++*byteInLine >= m_bytesPerLine)
        return EndOfLine(row, column, byteInLine);
    return true;
}

bool CPcxData5::PutByte(CLQImageData* picture, int* row, int* column, uint8_t byte, int* plane,
                        int* byteInLine)
{
    if (IsHeaderPaletteLayout(m_planes, m_bitsPerPixel))
        return PutLineByte(picture, row, byte);
    if (m_planes == 1)
        return PutSinglePlaneByte(picture, row, column, byte, byteInLine);
    if (m_planes != 3)
        return false;
    // A line may be longer than the picture is wide; the extra bytes are skipped here but still
    // counted below.
    if (*column < picture->GetWidth()) {
        // Row counts from the bottom as SetPixel counts it; the channel goes to the same
        // storage position and alpha stays as allocated.
        picture->SetChannel(picture->GetHeight() - 1 - *row, *column, byte, *plane);
        ++*column;
    }
    if (++*byteInLine < m_bytesPerLine)
        return true;
    *column = 0;
    *byteInLine = 0;
    // The row stays the same until its third plane is complete, as the file stores a whole line of
    // one channel before the next channel.
    if (++*plane < 3)
        return true;
    *plane = 0;
    --*row;
    return *row >= 0;
}
