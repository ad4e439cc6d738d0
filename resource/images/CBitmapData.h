#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CBitmapRleDecoder;
class CLQImageData;
class ICOByteStream;

// The 40-byte info header that starts every device-independent bitmap, as stored
// (little-endian). A negative height marks a top-down bitmap.
struct CBitmapInfoHeader
{
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t colorsUsed;
    uint32_t colorsImportant;
};

// Compressions of the info header that the decoders know.
enum : uint32_t
{
    kDibRgb = 0,
    kDibRle8 = 1,
    kDibRle4 = 2,
    kDibBitFields = 3,
};

inline constexpr size_t kBitmapInfoHeaderSize = 40;

// Reads the info header from the first 40 bytes of block; false when block is null or
// holds fewer.
[[nodiscard]] bool ReadBitmapInfoHeader(const uint8_t* block, size_t length, CBitmapInfoHeader& out);

// Decodes the pixel rows of device-independent bitmaps of one bit count into a picture,
// whose width and height say how many pixels and rows there are; see note [DIB rows] in
// the .cpp. The bits are untrusted: every read is bounded by the bytes given, a palette
// index beyond the palette's entries gives opaque black, and a zero bit mask gives 0 for
// its channel. Made for one bitmap and deleted after it.
class CBitmapData
{
public:
    CBitmapData();
    virtual ~CBitmapData();
    CBitmapData(const CBitmapData&) = delete;
    CBitmapData& operator=(const CBitmapData&) = delete;

    // Rows from memory, the first at the bottom; only some bit counts decode this way.
    virtual void DecodeMemory(CLQImageData* picture, const uint8_t* bytes, size_t length);
    // Rows read from the stream until the picture is full or a read comes short; consumed
    // (may be null) grows by the bytes read. topDown: the first row read is the top one.
    virtual void DecodeStream(CLQImageData* picture, ICOByteStream* stream, int64_t streamSize,
                              int64_t* consumed, bool topDown);
    // Run-length pairs of bytes from *position on, up to the end of the bitmap or of the
    // block (an odd last byte is left); the state carries over to the next block.
    virtual void DecodeRleChunk(const uint8_t* bytes, size_t length, size_t* position, bool* endOfBitmap,
                                CLQImageData* picture);
    virtual void SetDefaultPalette();
    virtual void ResetRleState();
    // The palette index of the column in a row of indexes.
    virtual uint32_t GetIndex(const uint8_t* row, int column) const;
    // The most palette entries the bit count uses; 0 for no limit.
    virtual uint32_t GetMaxColors() const;

    // Keeps the header's fields from the compression on, the bit masks and the version 4
    // and 5 fields that the header size announces, and the palette: the 4-byte entries
    // from the end of the header to the end of the block (at most GetMaxColors).
    void ReadHeader(const CBitmapInfoHeader& header, const uint8_t* block, size_t length);

    uint32_t GetCompression() const { return m_info.compression; }
    // Whether masked rows have masks: the header's, or the first three palette entries.
    bool HasBitMasks() const { return m_hasMasks || m_paletteCount > 2; }
    // Whether masked rows carry alpha: a header that holds the masks gives a non-zero
    // alpha mask.
    bool HasAlphaMask() const { return m_hasMasks && m_masks[3] != 0; }
    uint32_t GetPaletteCount() const { return m_paletteCount; }
    // Blue, green, red and a reserved byte per entry, as stored.
    const uint32_t* GetPalette() const { return m_palette.get(); }

protected:
    // Copies the entries and makes m_lookup from them.
    void SetPalette(const uint32_t* entries, uint32_t count);
    // One colour channel of masked pixels.
    struct MaskChannel
    {
        uint32_t mask;
        uint32_t shift; // the zero bits below the mask's lowest set bit; 0 for a zero mask
        uint32_t range; // mask >> shift; 0 for a zero mask
    };
    // Rows of the bit count, through m_channels with compression 3 (the header's masks,
    // else the first three palette entries when the palette has more than two; nothing
    // without either) and plain for any other compression. Only a header's masks carry an
    // alpha mask.
    void DecodeMaskedStream(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed, bool topDown,
                            int bits);
    // Rows of (width x bits + 31) / 32 x 4 bytes read one by one, each turned into pixels
    // by DecodeRow and stored; see note [DIB rows].
    void DecodeRows(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed, bool topDown, int bits);
    // The width pixels of one row of bytes; the row holds all of them. Opaque black here.
    virtual void DecodeRow(const uint8_t* row, int width, uint32_t* pixels) const;
    // Rows from memory as they lie in a DIB, the first at the bottom; whole rows only.
    void DecodeMemoryRows(CLQImageData* picture, const uint8_t* bytes, size_t length, int bits);
    // Indexed rows through m_lookup; nothing without a palette.
    void DecodeIndexedRows(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed, bool topDown,
                           int bits);
    // Run-length data read in blocks of 8192 bytes and handed to DecodeRleChunk until the
    // bitmap or the stream ends.
    void DecodeRleBlocks(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed);
    // Indexed rows of the bit count for compression 0, run lengths through DecodeRleBlocks
    // for the run-length compression given; nothing for any other.
    void DecodeIndexedStream(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed, bool topDown,
                             int bits, uint32_t runLength);
    // DecodeRleChunk through the decoder, with the palette's pixels; null arguments do nothing.
    void DecodeRleChunkWith(CBitmapRleDecoder& rle, const uint8_t* bytes, size_t length, size_t* position,
                            bool* endOfBitmap, CLQImageData* picture) const;

    CBitmapInfoHeader m_info{}; // fields before the compression are not kept
    bool m_version4 = false;
    bool m_hasMasks = false;
    uint32_t m_masks[4] = {~0u, ~0u, ~0u, ~0u}; // red, green, blue, alpha
    uint32_t m_colorSpaceType = 0;
    uint8_t m_endPoints[36] = {};
    uint32_t m_gamma[3] = {}; // red, green, blue
    bool m_version5 = false;
    uint32_t m_intent = 0;
    uint32_t m_profileData = 0;
    uint32_t m_profileSize = 0;
    uint32_t m_paletteCount = 0;
    std::unique_ptr<uint32_t[]> m_palette; // m_paletteCount entries; null when none
    // The pixel of every index: the palette's colours, opaque, and opaque black beyond it.
    uint32_t m_lookup[256];
    // While masked rows decode: whether they are masked, and the red, green, blue and
    // alpha channels (a zero alpha mask leaves the pixels opaque).
    bool m_masked = false;
    MaskChannel m_channels[4] = {};

private:
    void FillPixelPalette(uint32_t* pixels) const;
    [[nodiscard]] bool GetMaskChannels(MaskChannel channels[4]) const;
};

// The decoder of a bit count (1, 4, 8, 16, 24 or 32); null for any other or without memory.
[[nodiscard]] std::unique_ptr<CBitmapData> CreateBitmapData(int bitCount);
