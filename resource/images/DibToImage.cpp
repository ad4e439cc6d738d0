#include "resource/images/DibToImage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "common/object/MakeRef.h"
#include "resource/images/CLQImageData.h"
#include "resource/streams/CLQByteStream.h"

// note [DIB checks]
// Bitmaps arrive from the clipboard, drops, files and metafile records, so every header
// is held against the blocks that carry it before anything reads past it. Refused:
// - a header block under 40 bytes, or a header size below 40;
// - a width below 1, a height of 0 (a negative height is a top-down bitmap and stays
//   valid), and a width x |height| whose pixels would not fit a picture (4 bytes each,
//   below 2^31 bytes);
// - a bit count without a decoder (1, 4, 8, 16, 24 and 32 have one);
// - compressions other than none, RLE8 for 8 bits, RLE4 for 4 bits and bit fields for 16
//   and 32 bits; run lengths of a top-down bitmap (the format has none);
// - a header, masks and colour table (DibHeaderSize) reaching beyond the header block;
// - uncompressed rows longer than the bits' block.
// Run-length data is read only up to the end of the bits' block, however many bytes the
// header's image size claims.

namespace {

constexpr int64_t kLargestPixelCount = std::numeric_limits<int32_t>::max() / 4;

bool KnownBitCount(uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool KnownCompression(const CBitmapInfoHeader& h)
{
    switch (h.compression) {
    case kDibRgb:
        return true;
    case kDibRle8:
        return h.bitCount == 8 && h.height > 0;
    case kDibRle4:
        return h.bitCount == 4 && h.height > 0;
    case kDibBitFields:
        return h.bitCount == 16 || h.bitCount == 32;
    default:
        return false;
    }
}

bool IsRunLength(const CBitmapInfoHeader& h)
{
    return h.compression == kDibRle8 || h.compression == kDibRle4;
}

} // namespace

int64_t DibHeaderSize(const CBitmapInfoHeader& header)
{
    if (header.size < kBitmapInfoHeaderSize)
        return -1;
    int64_t size = header.size;
    if (header.compression == kDibBitFields && size < 52)
        size = 52;
    int64_t colors = header.colorsUsed > 256 ? 256 : header.colorsUsed;
    if (colors == 0 && header.bitCount <= 8)
        colors = int64_t{1} << header.bitCount;
    return size + 4 * colors;
}

bool CheckDib(const uint8_t* header, size_t headerLength, size_t bitsLength, GPDibLayout& out)
{
    CBitmapInfoHeader& h = out.header;
    if (!ReadBitmapInfoHeader(header, headerLength, h) || h.size < kBitmapInfoHeaderSize)
        return false;
    if (h.width < 1 || h.height == 0 || h.height == std::numeric_limits<int32_t>::min())
        return false;
    int64_t rows = std::abs(static_cast<int64_t>(h.height));
    if (static_cast<int64_t>(h.width) * rows > kLargestPixelCount)
        return false;
    if (!KnownBitCount(h.bitCount) || !KnownCompression(h))
        return false;
    int64_t headerBytes = DibHeaderSize(h);
    if (headerBytes < 0 || static_cast<uint64_t>(headerBytes) > headerLength)
        return false;
    out.headerBytes = static_cast<uint32_t>(headerBytes);
    if (IsRunLength(h)) {
        uint64_t claimed = h.imageSize != 0 ? h.imageSize : bitsLength;
        out.bitsBytes = static_cast<uint32_t>(std::min<uint64_t>({claimed, bitsLength, UINT32_MAX}));
        return true;
    }
    int64_t rowBytes = (static_cast<int64_t>(h.width) * h.bitCount + 31) / 32 * 4;
    int64_t bitsBytes = rowBytes * rows;
    if (static_cast<uint64_t>(bitsBytes) > bitsLength)
        return false;
    out.bitsBytes = static_cast<uint32_t>(bitsBytes);
    return true;
}

bool CheckPackedDib(const uint8_t* packed, size_t length, GPDibLayout& out)
{
    CBitmapInfoHeader header;
    if (!ReadBitmapInfoHeader(packed, length, header))
        return false;
    int64_t headerBytes = DibHeaderSize(header);
    if (headerBytes < 0 || static_cast<uint64_t>(headerBytes) > length)
        return false;
    return CheckDib(packed, static_cast<size_t>(headerBytes), length - static_cast<size_t>(headerBytes), out);
}

RefPtr<CLQImageData> DibToImage(const uint8_t* header, size_t headerLength, const uint8_t* bits,
                                size_t bitsLength)
{
    GPDibLayout layout;
    if (!CheckDib(header, headerLength, bits != nullptr ? bitsLength : 0, layout))
        return nullptr;
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(layout.header.bitCount);
    if (decoder == nullptr)
        return nullptr;
    auto height = static_cast<int>(std::abs(static_cast<int64_t>(layout.header.height)));
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(layout.header.width, height, 0xFF000000);
    if (!image || image->GetPixels() == nullptr)
        return nullptr;
    decoder->ReadHeader(layout.header, header, layout.headerBytes);
    CLQByteStream stream(bits, layout.bitsBytes, "");
    int64_t consumed = 0;
    decoder->DecodeStream(image.Get(), &stream, stream.GetSize(), &consumed, layout.header.height < 0);
    if (layout.header.colorsImportant == 1)
        image->SetHasAlpha(true);
    return image;
}

RefPtr<CLQImageData> PackedDibToImage(const uint8_t* packed, size_t length)
{
    GPDibLayout layout;
    if (!CheckPackedDib(packed, length, layout))
        return nullptr;
    return DibToImage(packed, layout.headerBytes, packed + layout.headerBytes, length - layout.headerBytes);
}
