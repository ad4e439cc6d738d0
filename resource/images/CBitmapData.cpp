/*
 * Reads the header, masks and palette of a device-independent bitmap and holds the row loops that
 * the classes for the bit counts share. CreateBitmapData picks the class; ReadHeader then has to
 * run before DecodeStream, because it stores the compression and palette by which the decoding
 * path is chosen. Plain and masked rows end in the virtual DecodeRow, run lengths in the virtual
 * DecodeRleChunk. The palette, its count and m_lookup are changed together in SetPalette. Decoding
 * reports no errors: it returns early and leaves the rest of the picture as it was.
 */
#include "resource/images/CBitmapData.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "resource/images/CBitmapData16.h"
#include "resource/images/CBitmapData24.h"
#include "resource/images/CBitmapData32.h"
#include "resource/images/CBitmapData4.h"
#include "resource/images/CBitmapData8.h"
#include "resource/images/CBitmapDataMono.h"
#include "resource/images/CBitmapRleDecoder.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"

// note [DIB rows]
// A device-independent bitmap stores its rows bottom-up unless its height is negative;
// each row is padded to a multiple of 4 bytes. The picture a decoder fills has the
// bitmap's width and |height|, allocated opaque black, with storage row 0 at the top: the
// i-th row read goes to storage row height - 1 - i, or to row i for a top-down bitmap.
// Rows are read one by one from the stream; a short read ends decoding and leaves the
// remaining rows black. Alpha is 255 except for masked rows whose header gives an alpha
// mask, and for uncompressed 32-bit rows, whose fourth byte is copied as it stands (the
// caller decides whether it means anything).

namespace {

// Header sizes that carry more than the 40 bytes: the bit masks (56), version 4 (108)
// and version 5 (124).
constexpr size_t kMasksHeaderSize = 56;
constexpr size_t kVersion4HeaderSize = 108;
constexpr size_t kVersion5HeaderSize = 124;

} // namespace

bool ReadBitmapInfoHeader(const uint8_t* block, size_t length, CBitmapInfoHeader& out)
{
    // On failure out is left untouched. The last field starts at byte 36, so 40 bytes cover all
    // the reads below.
    if (block == nullptr || length < kBitmapInfoHeaderSize)
        return false;
    out.size = ReadLe32(block);
    out.width = static_cast<int32_t>(ReadLe32(block + 4));
    // The cast keeps the sign: the stored bytes FE FF FF FF read as 0xFFFFFFFE and become -2, a
    // top-down bitmap of two rows.
    out.height = static_cast<int32_t>(ReadLe32(block + 8));
    out.planes = ReadLe16(block + 12);
    out.bitCount = ReadLe16(block + 14);
    out.compression = ReadLe32(block + 16);
    out.imageSize = ReadLe32(block + 20);
    out.xPelsPerMeter = static_cast<int32_t>(ReadLe32(block + 24));
    out.yPelsPerMeter = static_cast<int32_t>(ReadLe32(block + 28));
    out.colorsUsed = ReadLe32(block + 32);
    out.colorsImportant = ReadLe32(block + 36);
    return true;
}

CBitmapData::CBitmapData()
{
    // m_lookup has no initializer. With the palette count still 0 this fills all 256 entries with
    // opaque black.
    FillPixelPalette(m_lookup);
}

CBitmapData::~CBitmapData() = default;

// The empty defaults let a class override only what its bit count supports. CBitmapData24, for
// example, has no DecodeMemory, so that call leaves the picture unchanged.
void CBitmapData::DecodeMemory(CLQImageData*, const uint8_t*, size_t) {}

void CBitmapData::DecodeStream(CLQImageData*, ICOByteStream*, int64_t, int64_t*, bool) {}

void CBitmapData::DecodeRleChunk(const uint8_t*, size_t, size_t*, bool*, CLQImageData*) {}

void CBitmapData::SetDefaultPalette() {}

void CBitmapData::ResetRleState() {}

uint32_t CBitmapData::GetIndex(const uint8_t*, int) const
{
    return 0;
}

uint32_t CBitmapData::GetMaxColors() const
{
    return 0;
}

void CBitmapData::ReadHeader(const CBitmapInfoHeader& header, const uint8_t* block, size_t length)
{
    m_info.compression = header.compression;
    m_info.imageSize = header.imageSize;
    m_info.xPelsPerMeter = header.xPelsPerMeter;
    m_info.yPelsPerMeter = header.yPelsPerMeter;
    m_info.colorsUsed = header.colorsUsed;
    m_info.colorsImportant = header.colorsImportant;
    if (block == nullptr)
        length = 0;
    size_t paletteStart = kBitmapInfoHeaderSize;
    // Both the announced size and the bytes present must fit before anything past byte 40 is read.
    // Otherwise the palette is taken to start right after the 40 bytes, which is also where a
    // plain header with compression 3 has its masks.
    bool masks = (header.size == kMasksHeaderSize && length >= kMasksHeaderSize) ||
                 (header.size == kVersion4HeaderSize && length >= kVersion4HeaderSize) ||
                 (header.size == kVersion5HeaderSize && length >= kVersion5HeaderSize);
    if (masks) {
        for (int i = 0; i < 4; ++i)
            m_masks[i] = ReadLe32(block + 40 + 4 * i);
        m_hasMasks = true;
        paletteStart = header.size;
    }
    // paletteStart equals a size of 108 or more only if the length test above passed, so the reads
    // up to byte 107 stay inside the block.
    if (header.size >= kVersion4HeaderSize && paletteStart == header.size) {
        m_version4 = true;
        m_colorSpaceType = ReadLe32(block + 56);
        std::memcpy(m_endPoints, block + 60, sizeof m_endPoints);
        for (int i = 0; i < 3; ++i)
            m_gamma[i] = ReadLe32(block + 96 + 4 * i);
    }
    if (header.size == kVersion5HeaderSize && paletteStart == header.size) {
        m_version5 = true;
        m_intent = ReadLe32(block + 108);
        m_profileData = ReadLe32(block + 112);
        m_profileSize = ReadLe32(block + 116);
    }
    // The count comes from the bytes present, not from colorsUsed: 1064 bytes with a 40-byte
    // header give (1064 - 40) / 4 = 256 entries. Testing the length first keeps the unsigned
    // subtraction from wrapping, and a null block, whose length is 0 by now, gives no entries.
    uint32_t count = length >= paletteStart + 4 ? static_cast<uint32_t>((length - paletteStart) / 4) : 0;
    // A limit of 0 means none, so it must not reach std::min, which would drop the whole palette.
    if (GetMaxColors() != 0)
        count = std::min(count, GetMaxColors());
    std::vector<uint32_t> entries(count);
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = ReadLe32(block + paletteStart + 4 * static_cast<size_t>(i));
    SetPalette(entries.data(), count);
}

void CBitmapData::SetPalette(const uint32_t* entries, uint32_t count)
{
    m_palette.reset(count > 0 ? new (std::nothrow) uint32_t[count] : nullptr);
    // If the allocation fails the count becomes 0, so that it never promises entries that
    // m_palette does not hold.
    m_paletteCount = m_palette != nullptr ? count : 0;
    if (m_palette != nullptr)
        std::copy(entries, entries + count, m_palette.get());
    FillPixelPalette(m_lookup);
}

void CBitmapData::FillPixelPalette(uint32_t* pixels) const
{
    uint32_t used = std::min<uint32_t>(m_paletteCount, 256);
    // The reserved top byte is replaced by full alpha: the stored bytes 10 20 30 00 read as
    // 0x00302010 and give the pixel 0xFF302010.
    for (uint32_t i = 0; i < used; ++i)
        pixels[i] = 0xFF000000 | (m_palette[i] & 0x00FFFFFF);
    std::fill(pixels + used, pixels + 256, 0xFF000000);
}

bool CBitmapData::GetMaskChannels(MaskChannel channels[4]) const
{
    // Past this test either the header's masks exist or the palette has at least three entries, so
    // m_palette[0] to m_palette[2] can be read below.
    if (!HasBitMasks())
        return false;
    for (int i = 0; i < 4; ++i) {
        uint32_t mask = 0;
        if (i < 3)
            mask = m_hasMasks ? m_masks[i] : m_palette[i];
        else if (HasAlphaMask())
            mask = m_masks[3];
        // The mask 0x07E0 has five zero bits at the bottom, giving shift 5 and range 63. A zero
        // mask is kept apart because countr_zero would return 32, and shifting a 32-bit value by
        // 32 is undefined.
        uint32_t shift = mask != 0 ? static_cast<uint32_t>(std::countr_zero(mask)) : 0;
        channels[i] = {mask, shift, mask >> shift};
    }
    return true;
}

void CBitmapData::DecodeRow(const uint8_t*, int width, uint32_t* pixels) const
{
    std::fill(pixels, pixels + width, 0xFF000000);
}

void CBitmapData::DecodeRows(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed, bool topDown,
                             int bits)
{
    int width = picture->GetWidth();
    int height = picture->GetHeight();
    if (stream == nullptr || picture->GetPixels() == nullptr)
        return;
    // Rounds the row up to whole 4-byte groups: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 groups, so 12 bytes with 3 of padding.
    auto rowBytes = static_cast<uint32_t>((static_cast<int64_t>(width) * bits + 31) / 32 * 4);
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[rowBytes]);
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[static_cast<size_t>(width)]);
    if (row == nullptr || pixels == nullptr)
        return;
    for (int i = 0; i < height; ++i) {
        // The row is asked for as one item, so a partial row counts as a failure and is not added
        // to consumed.
        if (stream->Read(row.get(), rowBytes, 1) != 1)
            return;
        if (consumed != nullptr)
            *consumed += rowBytes;
        DecodeRow(row.get(), width, pixels.get());
        // For a height of 3, a top-down bitmap passes the row numbers 2, 1, 0 and a bottom-up one
        // 0, 1, 2.
        picture->WriteRow(topDown ? height - 1 - i : i, pixels.get());
    }
}

void CBitmapData::DecodeMaskedStream(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed,
                                     bool topDown, int bits)
{
    if (picture == nullptr)
        return;
    // DecodeRow reads m_masked and m_channels, so both have to be set before the first row is
    // decoded.
    m_masked = m_info.compression == kDibBitFields;
    if (m_masked && !GetMaskChannels(m_channels))
        return;
    DecodeRows(picture, stream, consumed, topDown, bits);
}

void CBitmapData::DecodeMemoryRows(CLQImageData* picture, const uint8_t* bytes, size_t length, int bits)
{
    if (picture == nullptr || bytes == nullptr || picture->GetPixels() == nullptr)
        return;
    int width = picture->GetWidth();
    int height = picture->GetHeight();
    auto rowBytes = static_cast<size_t>((static_cast<int64_t>(width) * bits + 31) / 32 * 4);
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[static_cast<size_t>(width)]);
    if (pixels == nullptr)
        return;
    // Only whole rows are taken: 100 bytes with rows of 40 give rows 0 and 1, since row 2 would
    // need 120.
    for (int i = 0; i < height && (static_cast<size_t>(i) + 1) * rowBytes <= length; ++i) {
        DecodeRow(bytes + static_cast<size_t>(i) * rowBytes, width, pixels.get());
        picture->WriteRow(i, pixels.get());
    }
}

void CBitmapData::DecodeIndexedStream(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed,
                                      bool topDown, int bits, uint32_t runLength)
{
    if (picture == nullptr)
        return;
    // topDown matters for plain rows only; the run-length path does not receive it.
    if (m_info.compression == kDibRgb)
        DecodeIndexedRows(picture, stream, consumed, topDown, bits);
    else if (m_info.compression == runLength)
        DecodeRleBlocks(picture, stream, consumed);
}

void CBitmapData::DecodeRleChunkWith(CBitmapRleDecoder& rle, const uint8_t* bytes, size_t length,
                                     size_t* position, bool* endOfBitmap, CLQImageData* picture) const
{
    if (bytes != nullptr && position != nullptr && endOfBitmap != nullptr && picture != nullptr)
        rle.Decode(bytes, length, position, endOfBitmap, picture, m_lookup);
}

void CBitmapData::DecodeIndexedRows(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed,
                                    bool topDown, int bits)
{
    if (m_paletteCount == 0)
        return;
    DecodeRows(picture, stream, consumed, topDown, bits);
}

void CBitmapData::DecodeRleBlocks(CLQImageData* picture, ICOByteStream* stream, int64_t* consumed)
{
    constexpr uint32_t kBlockSize = 8192;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kBlockSize]);
    if (stream == nullptr || block == nullptr)
        return;
    // Reset once per bitmap and not per block, because a run may continue from one block into the
    // next.
    ResetRleState();
    bool ended = false;
    while (!ended) {
        // Here the items are single bytes, unlike in DecodeRows, so a short last block is still
        // decoded and only 0 ends the loop.
        uint32_t read = stream->Read(block.get(), 1, kBlockSize);
        if (read == 0)
            return;
        // The whole block is counted before decoding, so consumed can include bytes that lie after
        // the end of the bitmap.
        if (consumed != nullptr)
            *consumed += read;
        size_t position = 0;
        DecodeRleChunk(block.get(), read, &position, &ended, picture);
    }
}

// Null means either an unsupported bit count or a failed allocation; the caller cannot tell which.
std::unique_ptr<CBitmapData> CreateBitmapData(int bitCount)
{
    switch (bitCount) {
    case 1:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapDataMono);
    case 4:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapData4);
    case 8:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapData8);
    case 16:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapData16);
    case 24:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapData24);
    case 32:
        return std::unique_ptr<CBitmapData>(new (std::nothrow) CBitmapData32);
    default:
        return nullptr;
    }
}
