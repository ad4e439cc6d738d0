/*
 * Reads the data of PNG chunks, with one handler class for each type that matters. A registry
 * keeps a prototype of each handler sorted by type; CreateChunk clones the fitting one, and the
 * clone's Read puts what it finds into the shared CPngDecodeState. Before Read, the caller must
 * set chunkLength and start the running CRC with the four type bytes; afterwards it compares that
 * CRC with the stored one. Image data is only noted by its place in the stream, and the IEND
 * handler signals that decoding can begin. Types without a handler are read and dropped, yet still
 * count towards their CRC.
 */
#include "resource/images/png/CPngDataChunks.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "GP/IGPImage.h"
#include "resource/compression/zlib/Checksums.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/png/CPngUncompressor.h"
#include "resource/images/png/PngDecodeState.h"
#include "resource/images/registry/CLQImageFile.h"

namespace {

CPngDataChunks* g_pngChunks = nullptr;

int ComparePngChunkTypes(const CPngDataTypeObject* key, const CPngDataTypeObject* element)
{
    // Compared rather than subtracted, as the difference of two 32-bit types can overflow.
    return key->type < element->type ? -1 : (key->type > element->type ? 1 : 0);
}

// Each handler passes itself as Handler, so its clone starts from default values and takes over
// nothing from the prototype, not even m_next.
template <typename Handler> class CPngChunkClone : public CPngChunkObj
{
public:
    CPngChunkObj* Clone() const override { return new (std::nothrow) Handler; }
};

class CPngChunkIDAT final : public CPngChunkClone<CPngChunkIDAT>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        // The data stays in the stream until IEND: a large picture's compressed bytes are not
        // copied into memory of their own.
        const int64_t offset = stream->Tell();
        // The offset above has to be taken first, since this call moves the stream to the end of
        // the data.
        if (!CheckPngChunkData(stream, size, consumed, state))
            return false;
        // An image may be split over several IDAT chunks, each of which adds its own piece in file
        // order. Without an uncompressor the chunk still passes, so the remaining chunks are
        // checked as usual.
        if (state.uncompressor != nullptr)
            state.uncompressor->Keep(offset, state.chunkLength);
        return true;
    }
};

// The end of the image: the image data is decoded once this chunk's CRC has matched too
// (see ReadPngChunks).
class CPngChunkIEND final : public CPngChunkClone<CPngChunkIEND>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        if (ReadPngChunkData(stream, size, consumed, state) == nullptr)
            return false;
        // This is set before the chunk's CRC is compared; ReadPngChunks looks at it only after the
        // comparison has succeeded.
        state.done = true;
        return true;
    }
};

class CPngChunkPLTE final : public CPngChunkClone<CPngChunkPLTE>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        std::unique_ptr<uint8_t[]> data = ReadPngChunkData(stream, size, consumed, state);
        if (data == nullptr)
            return false;
        // The buffer moves into the state because the handler does not outlive the chunk list, and
        // a later PLTE replaces an earlier one.
        state.palette = std::move(data);
        // Bytes left over after the last full entry are ignored: a length of 10 gives 3 colours.
        state.paletteCount = static_cast<int>(std::min<uint32_t>(state.chunkLength / 3, 256));
        return true;
    }
};

class CPngChunkTRNS final : public CPngChunkClone<CPngChunkTRNS>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        std::unique_ptr<uint8_t[]> data = ReadPngChunkData(stream, size, consumed, state);
        if (data == nullptr)
            return false;
        state.transparency = std::move(data);
        // A full table of 256 entries counts 256, not 0.
        state.transparencyCount = static_cast<int>(std::min<uint32_t>(state.chunkLength, 256));
        // An empty tRNS leaves the alpha flag as the header's colour type set it.
        if (state.transparencyCount != 0 && state.picture != nullptr)
            state.picture->SetHasAlpha(true);
        return true;
    }
};

class CPngChunkBKGD final : public CPngChunkClone<CPngChunkBKGD>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        // The buffer is stored before it is tested, so a failed read also clears an earlier
        // background.
        state.background = ReadPngChunkData(stream, size, consumed, state);
        return state.background != nullptr;
    }
};

// sRGB, gAMA and cHRM: a fixed length, kept and not used.
template <uint32_t Length> class CPngChunkFixed final : public CPngChunkClone<CPngChunkFixed<Length>>
{
public:
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        // Tested before the read, because the copy below takes exactly Length bytes; a chunk of
        // another length stops the whole decode.
        if (state.chunkLength != Length)
            return false;
        std::unique_ptr<uint8_t[]> data = ReadPngChunkData(stream, size, consumed, state);
        if (data == nullptr)
            return false;
        std::memcpy(m_value, data.get(), Length);
        return true;
    }

private:
    uint8_t m_value[Length] = {};
};

// tEXt and zTXt: read with two zero bytes after the data; the pairs are not used.
class CPngChunkText final : public CPngChunkObj
{
public:
    explicit CPngChunkText(bool compressed) : m_compressed(compressed) {}
    bool Read(ICOByteStream* stream, int64_t size, int64_t* consumed, CPngDecodeState& state) override
    {
        // The text belongs to the handler and goes away with it when the reader frees its list.
        m_text = ReadPngChunkData(stream, size, consumed, state);
        return m_text != nullptr;
    }
    // CPngChunkClone cannot serve here: it default-constructs its handler, and this class needs
    // the flag passed on.
    CPngChunkObj* Clone() const override { return new (std::nothrow) CPngChunkText(m_compressed); }

private:
    bool m_compressed;
    std::unique_ptr<uint8_t[]> m_text;
};

} // namespace

int32_t PngChunkType(const char* name)
{
    // Going through uint8_t keeps a negative char from spreading its sign over the other bytes.
    // "IDAT" becomes 0x49444154.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
                                static_cast<uint8_t>(name[3]));
}

std::unique_ptr<uint8_t[]> ReadPngChunkData(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                            CPngDecodeState& state)
{
    uint32_t length = state.chunkLength;
    // Compared in 64 bits, as a damaged length can be anything up to 4294967295 and must not lead
    // to an allocation of that size.
    if (static_cast<int64_t>(length) > streamSize - *consumed)
        return nullptr;
    // The two extra bytes also mean that a chunk of length 0, the usual IEND, gets a real buffer,
    // so null always stands for failure.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(length) + 2]);
    if (data == nullptr || !ReadImageBytes(stream, data.get(), length))
        return nullptr;
    data[length] = 0;
    data[length + 1] = 0;
    *consumed += length;
    // Continues from the CRC of the type bytes, as the stored value covers type and data but not
    // the length.
    state.crc = Crc32(state.crc, data.get(), length);
    return data;
}

bool CheckPngChunkData(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CPngDecodeState& state)
{
    uint32_t length = state.chunkLength;
    if (static_cast<int64_t>(length) > streamSize - *consumed)
        return false;
    // A fixed buffer keeps memory use the same for any chunk length: 20000 bytes are read as 8192,
    // 8192 and 3616, and chaining the CRC over the pieces gives the same value as one pass.
    uint8_t piece[8192];
    for (uint32_t at = 0; at < length;) {
        const uint32_t n = std::min<uint32_t>(length - at, sizeof piece);
        if (!ReadImageBytes(stream, piece, n))
            return false;
        state.crc = Crc32(state.crc, piece, n);
        at += n;
    }
    *consumed += length;
    return true;
}

bool CPngChunkObj::Read(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CPngDecodeState& state)
{
    // The data cannot simply be skipped: reading it feeds the CRC and leaves the stream at the
    // stored one.
    return ReadPngChunkData(stream, streamSize, consumed, state) != nullptr;
}

CPngChunkObj* CPngChunkObj::Clone() const
{
    return new (std::nothrow) CPngChunkObj;
}

// The order of these calls is free, since Register sorts each type into place. A prototype that
// could not be allocated is passed over, and its type then gets the plain handler.
CPngDataChunks::CPngDataChunks() : m_types(ComparePngChunkTypes)
{
    Register("tEXt", new (std::nothrow) CPngChunkText(false));
    Register("zTXt", new (std::nothrow) CPngChunkText(true));
    Register("IDAT", new (std::nothrow) CPngChunkIDAT);
    Register("IEND", new (std::nothrow) CPngChunkIEND);
    Register("sRGB", new (std::nothrow) CPngChunkFixed<1>);
    Register("gAMA", new (std::nothrow) CPngChunkFixed<4>);
    Register("cHRM", new (std::nothrow) CPngChunkFixed<32>);
    Register("PLTE", new (std::nothrow) CPngChunkPLTE);
    Register("tRNS", new (std::nothrow) CPngChunkTRNS);
    Register("bKGD", new (std::nothrow) CPngChunkBKGD);
}

CPngDataChunks::~CPngDataChunks()
{
    // The array holds bare pointers, so the prototypes have to be deleted one by one.
    for (int32_t i = 0; i < m_types.GetCount(); ++i)
        delete m_types.GetAt(i).prototype;
}

void CPngDataChunks::Register(const char* type, CPngChunkObj* prototype)
{
    if (prototype == nullptr)
        return;
    CPngDataTypeObject element{PngChunkType(type), prototype};
    int32_t index = 0;
    // The first registration of a type wins. The prototype is deleted on a failed insert as well,
    // so the caller never has to free it.
    if (m_types.FindSorted(&element, &index) || m_types.InsertSorted(&element) < 0)
        delete prototype;
}

CPngChunkObj* CPngDataChunks::CreateChunk(int32_t type) const
{
    // The comparison looks at the type alone, so the key needs no prototype.
    CPngDataTypeObject key{type, nullptr};
    int32_t index = 0;
    if (m_types.FindSorted(&key, &index))
        return m_types.GetAt(index).prototype->Clone();
    return new (std::nothrow) CPngChunkObj;
}

CPngDataChunks* GetPngChunkRegistry()
{
    // If memory runs out, the pointer stays null and the next call tries again.
    if (g_pngChunks == nullptr)
        g_pngChunks = new (std::nothrow) CPngDataChunks;
    return g_pngChunks;
}

void FreePngChunkRegistry()
{
    delete g_pngChunks;
    // Cleared so that a second call does no harm and a later GetPngChunkRegistry builds a new
    // registry.
    g_pngChunks = nullptr;
}
