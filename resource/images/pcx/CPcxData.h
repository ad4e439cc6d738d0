#pragma once

#include <cstdint>
#include <memory>

class CLQImageData;
class ICOByteStream;

// A PCX row decoder over the header's layout: planes, encoding, bits per pixel and bytes per
// line, with the 256-colour palette when the file has one.
class CPcxData
{
public:
    CPcxData(uint8_t planes, uint8_t encoding, uint8_t bitsPerPixel, uint16_t bytesPerLine);
    virtual ~CPcxData();
    CPcxData(const CPcxData&) = delete;
    CPcxData& operator=(const CPcxData&) = delete;

    // Reads the palette of an 8-bit one-plane file, then the rows from the stream's
    // position (just after the header) into the allocated picture.
    virtual void DecodeRows(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize,
                            int64_t* consumed);
    // One byte of run-length data at the decoder's position, which it advances; false stops.
    virtual bool PutByte(CLQImageData* picture, int* row, int* column, uint8_t byte, int* plane,
                         int* byteInLine);
    // The pixel of column x in a whole uncompressed row (planes x bytes per line bytes),
    // written at SetPixel row row.
    virtual void PutPixel(CLQImageData* picture, int row, int column, const uint8_t* rowBytes);

    // Whether a layout of planes and bits per pixel decodes: three planes or one of 8 bits,
    // one plane of 1 bit, and the indexed layouts of up to 16 colours whose palette is in the
    // header (1 bit in 2 to 4 planes, 2 or 4 bits in one plane).
    static bool IsDecodedLayout(uint8_t planes, uint8_t bitsPerPixel);
    // Whether the layout takes its palette from the header; see IsDecodedLayout.
    static bool IsHeaderPaletteLayout(uint8_t planes, uint8_t bitsPerPixel);
    // The 16 colours of the header's palette (48 bytes of red, green, blue).
    void SetHeaderPalette(const uint8_t* colours);

protected:
    // The gray of the byte without a palette, else its palette entry, as 0xAARRGGBB opaque.
    uint32_t PaletteColour(uint8_t index) const;
    static void WritePixel(CLQImageData* picture, int row, int column, uint32_t colour);

    uint8_t m_planes;
    uint8_t m_encoding;
    uint8_t m_bitsPerPixel;
    uint16_t m_bytesPerLine;
    std::unique_ptr<uint8_t[]> m_palette; // 768 bytes of red, green, blue, or null
    // Run-length bytes of the line being read, all planes, for the header-palette layouts.
    std::unique_ptr<uint8_t[]> m_line;
    uint32_t m_lineFill = 0;
};

// The version 5 decoder: uncompressed and run-length rows of one plane of 1 or 8 bits, three
// planes of 8 bits, and the 16-colour layouts whose palette is in the header.
class CPcxData5 final : public CPcxData
{
public:
    using CPcxData::CPcxData;
    void DecodeRows(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize,
                    int64_t* consumed) override;
    bool PutByte(CLQImageData* picture, int* row, int* column, uint8_t byte, int* plane,
                 int* byteInLine) override;
    void PutPixel(CLQImageData* picture, int row, int column, const uint8_t* rowBytes) override;

    // Run-length data to the end of the stream or until PutByte stops it.
    void DecodeRle(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed);
    bool PutSinglePlaneByte(CLQImageData* picture, int* row, int* column, uint8_t byte, int* byteInLine);

private:
    void DecodeUncompressed(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed);
    // A header-palette layout's run-length byte: collected until its line is whole, which is
    // then written at row and the row moved down; false past the bottom row.
    bool PutLineByte(CLQImageData* picture, int* row, uint8_t byte);
    // The palette index of column x in a whole line of a header-palette layout.
    uint8_t GetPlanarIndex(const uint8_t* rowBytes, uint32_t x) const;
    // Moves to the next row at the end of a line; false past the bottom row.
    bool EndOfLine(int* row, int* column, int* byteInLine);
};
