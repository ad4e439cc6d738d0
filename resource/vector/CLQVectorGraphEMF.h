#pragma once

#include <cstddef>
#include <cstdint>

#include "resource/vector/CLQVectorGraphBase.h"

class IGPVector;

// The enhanced metafile reader: the 88-byte header (signature " EMF"), then records of a
// 32-bit type and size turned into drawing items until the header's byte count or the
// end-of-file record.
class CLQVectorGraphEMF final : public CLQVectorGraphBase
{
public:
    static constexpr int kHeaderBytes = 88;
    static constexpr int kMostExtensionBytes = 20;

    CLQVectorGraphEMF() = default;
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // A new drawing (one reference for the caller) of enhanced metafile bytes; null when
    // the bytes are no enhanced metafile or memory runs out.
    static IGPVector* ReadMemory(const void* bytes, size_t size);

    // The header's description as UTF-8 ("" without one).
    const char* GetDescription() const { return m_description != nullptr ? m_description : ""; }

protected:
    ~CLQVectorGraphEMF() override;
    int64_t MinimumSize() const override { return kHeaderBytes - 1; }
    CLQVectorGraphBase* ProbeHeader(ICOByteStream* stream, int64_t streamSize) override;

private:
    void ReadRecords(ICOByteStream* stream, IGPVector* drawing);

    char* m_description = nullptr; // owned UTF-8, null for none
    uint8_t m_header[kHeaderBytes] = {};
    uint8_t m_extension[kMostExtensionBytes] = {};
    uint32_t m_extensionBytes = 0;
};
