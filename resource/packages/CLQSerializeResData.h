#pragma once

#include "common/runtime/IBDSerializerImpl.h"

// Carries a CLQResourceEditData: its text as a serial string (32-bit length and bytes),
// a signed 32-bit byte count, then that many bytes when the count is above 0. Type
// identifier: that of "CLQResourceData", version 1.
class CLQSerializeResData final : public IBDSerializerImpl
{
public:
    // Count 1, owned by the creator.
    CLQSerializeResData() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQResourceEditData, one reference for the caller; null for a null stream, a
    // short read or when memory runs out. A negative count reads as no bytes.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a value is only read whole
    // A null text is written as ""; false for a null argument, more than INT32_MAX bytes or
    // when the stream refused bytes.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    ~CLQSerializeResData() override = default;
};
