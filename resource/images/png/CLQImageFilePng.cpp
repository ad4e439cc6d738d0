#include "resource/images/png/CLQImageFilePng.h"

#include <algorithm>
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

// Reads the first chunk, which must be 13 bytes long, into the header; crc is the CRC-32 of
// its type and data.
bool ReadPngHeader(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CPngHeader& header,
                   uint32_t* crc)
{
    if (streamSize - *consumed <= 7)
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
    *consumed += 13;
    *crc = Crc32(Crc32(0, lengthAndType + 4, 4), fields, 13);
    header.width = ReadBe32(fields);
    header.height = ReadBe32(fields + 4);
    header.bitDepth = fields[8];
    header.colorType = fields[9];
    header.compression = fields[10];
    header.filter = fields[11];
    header.interlace = fields[12];
    return true;
}

// The chunks after the header up to IEND, each through its handler, with the image data
// going to an uncompressor made for the header. True when IEND was read. No row is decoded
// before every chunk up to IEND has been read whole with its CRC matched: a damaged file
// keeps its picture black, however large it is and however early the decoder would hand
// its first rows out.
bool ReadPngChunks(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, const CPngDataChunks& chunks,
                   CPngDecodeState& state, CPngUncompressor::DecoderMaker makeDecoder)
{
    std::unique_ptr<CPngUncompressor> uncompressor(new (std::nothrow) CPngUncompressor(state, makeDecoder));
    if (uncompressor != nullptr && uncompressor->IsReady())
        state.uncompressor = uncompressor.get();
    CPngChunkObj* handlers = nullptr;
    bool whole = false;
    uint8_t lengthAndType[8];
    while (streamSize - *consumed > 7 && ReadImageBytes(stream, lengthAndType, 8)) {
        *consumed += 8;
        state.chunkLength = ReadBe32(lengthAndType);
        state.crc = Crc32(0, lengthAndType + 4, 4);
        CPngChunkObj* handler = chunks.CreateChunk(static_cast<int32_t>(ReadBe32(lengthAndType + 4)));
        if (handler == nullptr)
            break;
        handler->m_next = handlers;
        handlers = handler;
        if (!handler->Read(stream, streamSize, consumed, state) || !CheckPngCrc(stream, consumed, state.crc))
            break;
        if (state.done) {
            whole = true;
            break;
        }
    }
    if (whole && state.uncompressor != nullptr)
        state.uncompressor->Finish(stream);
    FreePngChunkList(handlers);
    state.uncompressor = nullptr;
    return whole;
}

// Opaque black from storage row first to the bottom: the rows whose pixels never arrived.
void BlackenRowsFrom(CLQImageData& picture, uint32_t first)
{
    uint32_t* pixels = picture.GetPixels();
    if (pixels == nullptr)
        return;
    const auto width = static_cast<size_t>(picture.GetWidth());
    const auto height = static_cast<size_t>(picture.GetHeight());
    if (first < height)
        std::fill(pixels + first * width, pixels + height * width, 0xFF000000u);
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
    CPngDecodeState state;
    uint32_t crc = 0;
    if (m_picture == nullptr || chunks == nullptr ||
        !ReadPngHeader(stream, streamSize, consumed, state.header, &crc))
        return false;
    const CPngHeader& header = state.header;
    // A colour type, bit depth or interlace method the format does not define is refused,
    // so that no caller takes an undecodable file for a black picture.
    state.bitsPerPixel = PngBitsPerPixel(header);
    if (state.bitsPerPixel == 0) {
        ReleaseImage();
        return false;
    }
    // The size is held against the limit before anything is allocated for it.
    if (!IsPictureSize(header.width, header.height))
        return false;
    // Rows that arrive whole are stored straight into the picture, so only those that never
    // do are made opaque black, after the chunks; a hook or interlacing rules that out.
    const bool blackenLater = hook == nullptr && header.interlace == 0;
    if (blackenLater)
        static_cast<void>(
            m_picture->AllocateUnfilled(static_cast<int>(header.width), static_cast<int>(header.height)));
    else
        m_picture->Allocate(static_cast<int>(header.width), static_cast<int>(header.height), 0xFF000000);
    m_picture->SetHasAlpha(header.colorType == 4 || header.colorType == 6);
    state.picture = m_picture;
    state.hook = hook;
    state.gray = header.colorType == 0 || header.colorType == 4;
    const bool done = CheckPngCrc(stream, consumed, crc) &&
                      ReadPngChunks(stream, streamSize, consumed, *chunks, state, m_makeDecoder);
    if (blackenLater)
        BlackenRowsFrom(*m_picture, state.rowsStored);
    return done;
}
