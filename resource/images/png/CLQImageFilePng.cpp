#include "resource/images/png/CLQImageFilePng.h"

#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/zlib/Checksums.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/png/CPngDataChunks.h"
#include "resource/images/png/PngDecodeState.h"
#include "resource/images/png/PngPixelRows.h"

// note [PNG pixels]
// - RGB (type 2) pixels are opaque; with a tRNS chunk the pixels equal to its key colour
//   (the low bytes of its three 16-bit samples) get alpha 0, and the picture has alpha.
// - The tRNS count is the chunk's length up to 256: a full table of 256 entries counts.
// - Every legal colour type and bit depth is read, interlaced or not; see note [PNG
//   samples] in PngPixelRows.cpp for how samples become pixels.
// - An index beyond the palette, or an indexed image without PLTE, gives opaque black.
// - A declared size above the picture limit gives a 0 x 0 picture before anything is
//   allocated; the zlib decoder's output is limited to the bytes the rows use.

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The raw DEFLATE decoder; the uncompressor checks and skips the zlib header itself, and a
// wrong Adler-32 after the data is not looked at.
CLQUncompress* MakeZlibDecoder()
{
    return CreateDecompressor("lzh");
}

uint32_t ReadBe32(const uint8_t* bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return SwapBytes32(value);
}

// Frees the handlers of one decode.
void FreePngChunkList(CPngChunkObj* head)
{
    while (head != nullptr) {
        CPngChunkObj* next = head->m_next;
        delete head;
        head = next;
    }
}

// Reads a chunk's stored CRC and compares it with the running one.
bool CheckPngCrc(ICOByteStream* stream, int64_t* consumed, uint32_t crc)
{
    uint8_t stored[4];
    if (!ReadImageBytes(stream, stored, 4))
        return false;
    *consumed += 4;
    return ReadBe32(stored) == crc;
}

} // namespace

CLQImageFilePng::CLQImageFilePng(CPngUncompressor::DecoderMaker makeDecoder)
    : m_makeDecoder(makeDecoder != nullptr ? makeDecoder : MakeZlibDecoder)
{
}

CLQImageFile* CLQImageFilePng::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t signature[8];
    if (!ReadImageBytes(stream, signature, 8) || std::memcmp(signature, kPngSignature, 7) != 0 ||
        signature[7] != signature[5])
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFilePng(m_makeDecoder);
    if (fresh != nullptr)
        fresh->m_consumed = 8;
    return fresh;
}

bool CLQImageFilePng::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                             IGPBitmapHook* hook)
{
    ReleaseImage();
    EnsureImage(hook);
    CPngDataChunks* chunks = GetPngChunkRegistry();
    if (m_picture == nullptr || chunks == nullptr || streamSize - *consumed <= 7)
        return false;
    uint8_t lengthAndType[8];
    if (!ReadImageBytes(stream, lengthAndType, 8))
        return false;
    *consumed += 8;
    if (ReadBe32(lengthAndType) != 13 || streamSize - *consumed <= 12)
        return false;
    uint8_t fields[13];
    if (!ReadImageBytes(stream, fields, 13))
        return false;
    uint32_t crc = Crc32(Crc32(0, lengthAndType + 4, 4), fields, 13);

    CPngDecodeState state;
    CPngHeader& header = state.header;
    header.width = ReadBe32(fields);
    header.height = ReadBe32(fields + 4);
    header.bitDepth = fields[8];
    header.colorType = fields[9];
    header.compression = fields[10];
    header.filter = fields[11];
    header.interlace = fields[12];
    // A colour type, bit depth or interlace method the format does not define is refused,
    // so that no caller takes an undecodable file for a black picture.
    const int bitsPerPixel = PngBitsPerPixel(header);
    if (bitsPerPixel == 0) {
        ReleaseImage();
        return false;
    }
    // The size is held against the limit before anything is allocated for it.
    if (!IsPictureSize(header.width, header.height))
        return false;
    m_picture->Allocate(static_cast<int>(header.width), static_cast<int>(header.height), 0xFF000000);
    m_picture->SetHasAlpha(header.colorType == 4 || header.colorType == 6);
    *consumed += 13;
    if (!CheckPngCrc(stream, consumed, crc))
        return false;

    state.picture = m_picture;
    state.hook = hook;
    state.gray = header.colorType == 0 || header.colorType == 4;
    state.bitsPerPixel = bitsPerPixel;
    std::unique_ptr<CPngUncompressor> uncompressor(new (std::nothrow) CPngUncompressor(state, m_makeDecoder));
    if (uncompressor != nullptr && uncompressor->IsReady())
        state.uncompressor = uncompressor.get();

    CPngChunkObj* handlers = nullptr;
    while (streamSize - *consumed > 7 && ReadImageBytes(stream, lengthAndType, 8)) {
        *consumed += 8;
        state.chunkLength = ReadBe32(lengthAndType);
        state.crc = Crc32(0, lengthAndType + 4, 4);
        CPngChunkObj* handler = chunks->CreateChunk(static_cast<int32_t>(ReadBe32(lengthAndType + 4)));
        if (handler == nullptr)
            break;
        handler->m_next = handlers;
        handlers = handler;
        if (!handler->Read(stream, streamSize, consumed, state) ||
            !CheckPngCrc(stream, consumed, state.crc) || state.done)
            break;
    }
    FreePngChunkList(handlers);
    return state.done;
}
