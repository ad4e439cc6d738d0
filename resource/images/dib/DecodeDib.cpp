#include "resource/images/dib/DecodeDib.h"

#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CBitmapData.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/registry/CLQImageFile.h"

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
    if (decoder == nullptr)
        return false;
    picture->Allocate(header.width, header.height / heightDivisor, 0xFF000000);
    decoder->ReadHeader(header, block.get(), static_cast<size_t>(headerBytes));
    decoder->DecodeStream(picture, stream, streamSize, consumed, topDown);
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
