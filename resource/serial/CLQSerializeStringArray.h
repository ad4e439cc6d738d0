#pragma once

#include "common/runtime/IBDSerializerImpl.h"

// Carries a string array as text lines: see note [string-array text] in the .cpp. Type
// identifier: that of "IBDStringArray", version 1.
class CLQSerializeStringArray final : public IBDSerializerImpl
{
public:
    // Bytes read from the stream at a time.
    static constexpr uint32_t kChunkSize = 4096;

    // Count 1, owned by the creator.
    CLQSerializeStringArray() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQStringArray (any items, case-insensitive), one reference for the caller;
    // null for a null stream or when memory runs out.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // an array is only read whole
    // "\r\n" and the item's bytes for every item, then a flush; false for a null argument or
    // when the stream refused bytes.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    ~CLQSerializeStringArray() override = default;
};
