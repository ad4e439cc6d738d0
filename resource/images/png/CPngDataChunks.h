#pragma once

#include <cstdint>
#include <memory>

#include "common/containers/CLQBinaryArrayT.h"

class ICOByteStream;
struct CPngDecodeState;

// A chunk handler: reads one chunk's data (the stream stands after its length and type)
// into the decode state. The base reads and drops the data of chunks nobody needs. Made
// from a prototype for each chunk read; the reader frees them after the decode.
class CPngChunkObj
{
public:
    CPngChunkObj() = default;
    virtual ~CPngChunkObj() = default;
    CPngChunkObj(const CPngChunkObj&) = delete;
    CPngChunkObj& operator=(const CPngChunkObj&) = delete;

    // False stops the decode (a short read, a wrong length).
    virtual bool Read(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, CPngDecodeState& state);
    // A new handler of the same class, or null without memory.
    virtual CPngChunkObj* Clone() const;

    CPngChunkObj* m_next = nullptr; // the reader's list of the handlers of one decode
};

// The current chunk's data in a new buffer (two zero bytes after it), its length added to
// consumed and its bytes to the running CRC; null on a short read or a length the stream
// cannot hold, checked before anything is allocated.
std::unique_ptr<uint8_t[]> ReadPngChunkData(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                            CPngDecodeState& state);

// The current chunk's data read and added to the running CRC without being kept, its length
// added to consumed; false on a short read or a length the stream cannot hold.
[[nodiscard]] bool CheckPngChunkData(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                     CPngDecodeState& state);

// A chunk type and its prototype handler.
struct CPngDataTypeObject
{
    int32_t type; // the 4 bytes in file order as a big-endian number
    CPngChunkObj* prototype;
};

// The chunk handlers by type, sorted by the type as a signed number. One per process, made
// on first use; not locked (decoding runs on one thread).
class CPngDataChunks
{
public:
    // Registers the handlers of tEXt, zTXt, IDAT, IEND, sRGB, gAMA, cHRM, PLTE, tRNS, bKGD.
    CPngDataChunks();
    virtual ~CPngDataChunks();
    CPngDataChunks(const CPngDataChunks&) = delete;
    CPngDataChunks& operator=(const CPngDataChunks&) = delete;

    // Keeps the prototype (owned from here on) unless the type is registered already, in
    // which case it is deleted.
    void Register(const char* type, CPngChunkObj* prototype);
    // The prototype's clone for a registered type, else a plain handler; null without memory.
    CPngChunkObj* CreateChunk(int32_t type) const;
    int32_t GetCount() const { return m_types.GetCount(); }

private:
    CLQBinaryArrayT<CPngDataTypeObject> m_types;
};

CPngDataChunks* GetPngChunkRegistry();
// Destroys the registry; the library's unload calls it.
void FreePngChunkRegistry();
// A chunk type from its 4 characters.
int32_t PngChunkType(const char* name);
