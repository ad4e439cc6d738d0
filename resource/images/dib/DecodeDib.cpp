#include "resource/images/dib/DecodeDib.h"

#include <cstdint>
#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CBitmapData.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/registry/CLQImageFile.h"

namespace {

// The compressions decoded for each bit count; anything else (embedded JPEG or PNG data,
// masks with alpha in the palette, run lengths of another depth) is refused rather than
// shown black.
struct DibLayout
{
    uint16_t bitCount;
    uint32_t compression;
};
constexpr DibLayout kDecodedLayouts[] = {
    {1, kDibRgb},  {4, kDibRgb},        {4, kDibRle4}, {8, kDibRgb},  {8, kDibRle8},
    {16, kDibRgb}, {16, kDibBitFields}, {24, kDibRgb}, {32, kDibRgb}, {32, kDibBitFields},
};

bool IsDecodedLayout(const CBitmapInfoHeader& header)
{
    for (const DibLayout& layout : kDecodedLayouts) {
        if (layout.bitCount == header.bitCount && layout.compression == header.compression)
            return true;
    }
    return false;
}

} // namespace

bool DecodeDibFromStream(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CLQImageData* picture,
                         int64_t headerBytes, int heightDivisor, bool topDown)
{
    if (stream == nullptr || consumed == nullptr || picture == nullptr || heightDivisor < 1)
        return false;
    // The header size comes from the file: it is held against the stream before anything
    // is allocated for it.
    if (headerBytes < static_cast<int64_t>(kBitmapInfoHeaderSize) || headerBytes > streamSize - *consumed)
        return false;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[static_cast<size_t>(headerBytes)]);
    if (block == nullptr || !ReadImageBytes(stream, block.get(), static_cast<uint32_t>(headerBytes)))
        return false;
    *consumed += headerBytes;
    CBitmapInfoHeader header;
    if (!ReadBitmapInfoHeader(block.get(), static_cast<size_t>(headerBytes), header))
        return false;
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(header.bitCount);
    if (decoder == nullptr || !IsDecodedLayout(header))
        return false;
    decoder->ReadHeader(header, block.get(), static_cast<size_t>(headerBytes));
    // A negative height marks rows stored top-down, which run-length data cannot be; masks
    // that are not there would leave the picture black.
    bool negative = header.height < 0;
    bool runLength = header.compression == kDibRle4 || header.compression == kDibRle8;
    if ((negative && runLength) || (header.compression == kDibBitFields && !decoder->HasBitMasks()))
        return false;
    int64_t height = negative ? -int64_t{header.height} : int64_t{header.height};
    if (height / heightDivisor > INT32_MAX)
        return false;
    picture->Allocate(header.width, static_cast<int>(height / heightDivisor), 0xFF000000);
    decoder->DecodeStream(picture, stream, streamSize, consumed, topDown || negative);
    if (header.compression == kDibBitFields && decoder->HasAlphaMask())
        picture->SetHasAlpha(true);
    return true;
}

CLQImageData* DecodeDibFromMemory(int width, int height, int bitCount, const uint8_t* bytes, size_t length)
{
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(bitCount);
    if (decoder == nullptr)
        return nullptr;
    auto* picture = new (std::nothrow) CLQImageData(width, height, 0xFF000000);
    if (picture == nullptr)
        return nullptr;
    decoder->SetDefaultPalette();
    decoder->DecodeMemory(picture, bytes, length);
    return picture;
}
