#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/vector/CLQVectorGraphBase.h"

class IGPVector;

// The Windows metafile reader: a placeable header (its key and checksum recognise the
// file), the metafile header, then records of 16-bit words turned into drawing items.
// Reached by the name "wmf" it also takes a metafile without a placeable header, as the
// clipboard's metafile pictures are: its coordinates then stay as stored and its bounds
// are (0, 0, 0, 0).
class CLQVectorGraphWMF final : public CLQVectorGraphBase
{
public:
    static constexpr int kPlaceableBytes = 22;
    static constexpr int kHeaderBytes = 18;

    CLQVectorGraphWMF() = default;
    // A stream named "wmf" whose start is a metafile header; the stream stays at 0.
    bool AcceptName(ICOByteStream* stream, IPAParser** fresh) override;
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // A new drawing (one reference for the caller) of metafile bytes without a placeable
    // header, as the clipboard's metafile pictures hold them; null when the bytes do not
    // begin with a metafile header or memory runs out.
    static IGPVector* ReadMemoryWithoutPlaceableHeader(const void* bytes, size_t size);

protected:
    int64_t MinimumSize() const override { return kPlaceableBytes - 1; }
    CLQVectorGraphBase* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    // Reads the metafile header and the records at the stream's position into the drawing.
    void ReadRecords(ICOByteStream* stream, IGPVector* drawing);
    // The first free object slot, then in use; 0 when none is free.
    int TakeSlot();

    uint8_t m_placeable[kPlaceableBytes] = {};
    std::unique_ptr<uint8_t[]> m_slots; // one byte per object, 1 = in use
    uint32_t m_slotCount = 0;
};
