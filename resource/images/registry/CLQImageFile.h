#pragma once

#include <cstdint>

#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

class CLQImageData;
class ICOByteStream;
class IGPBitmapHook;
class IGPBitmapImpl;

// The base of every image reader. A registered reader is a prototype: its probe reads the
// header from the start of the stream and, when it recognises it, hands back a fresh
// instance of its class carrying the bytes consumed and the header state; the registry
// parses with that instance and releases it. Parse hands the decoded picture to the
// caller (one reference) and forgets it, so releasing a reader never frees a picture it
// handed out; only ReleaseImage deletes one still held. Created with count 0: AddParser
// gives a prototype its reference, and a probe gives a fresh instance one for the caller.
class CLQImageFile : public CLQRefCountImpl<CLQImageFile, CLQObjectImpl<IPAParser>>
{
    friend CLQRefCountImpl<CLQImageFile, CLQObjectImpl<IPAParser>>;

public:
    static constexpr int kRefCountAtCreation = 0;

    CLQImageFile() = default;
    CLQImageFile(const CLQImageFile&) = delete;
    CLQImageFile& operator=(const CLQImageFile&) = delete;

    // Declines without reading a null out-parameter or a stream below MinimumSize; a reader
    // that declines after reading moves the stream back to 0.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // Image readers go by content only.
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return true; }
    // value1 is the load's IGPBitmapHook (may be 0); the others are ignored. Decodes, frees
    // the parse state and answers the picture as far as it got (null when none was made).
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // Decodes from the stream, which stands just after the header the probe read; consumed
    // counts the bytes used. The result says whether the format's end was reached; no
    // caller needs it.
    virtual bool Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                        IGPBitmapHook* hook) = 0;
    // The picture held: a single picture, or a frame set.
    virtual IGPBitmapImpl* GetImage();
    // Only the marker-based readers have marker texts.
    virtual const char* GetMarkerText(int) { return ""; }
    // Deletes the picture still held and forgets it.
    virtual void ReleaseImage();

protected:
    // Forgets the picture without deleting it.
    virtual ~CLQImageFile();

    // The smallest stream the probe reads.
    virtual int64_t MinimumSize() const = 0;
    // Reads and tests the header from offset 0: a new instance of the reader's class set up
    // for the stream (count 0), or null to decline (also when memory ran out).
    virtual CLQImageFile* ProbeHeader(ICOByteStream* stream, int64_t streamSize) = 0;
    // Forgets what Parse hands out: the picture, or a frame set.
    virtual void ForgetImage();
    // A new empty picture holding the hook when none is held.
    void EnsureImage(IGPBitmapHook* hook);

    int64_t m_consumed = 0;
    CLQImageData* m_picture = nullptr; // owned until handed out

private:
    CLQRefCount m_count{0};
};

// Reads exactly count bytes; false on a short read.
[[nodiscard]] bool ReadImageBytes(ICOByteStream* stream, void* buffer, uint32_t count);
// Byte order of the big-endian fields.
constexpr uint16_t SwapBytes16(uint16_t value)
{
    return static_cast<uint16_t>(value << 8 | value >> 8);
}
constexpr uint32_t SwapBytes32(uint32_t value)
{
    return value << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}
// Reverse a value stored in memory; the 32-bit one answers the new value.
inline void SwapBytes16InPlace(uint16_t* value)
{
    *value = SwapBytes16(*value);
}
inline uint32_t SwapBytes32InPlace(uint32_t* value)
{
    *value = SwapBytes32(*value);
    return *value;
}
