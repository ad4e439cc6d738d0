#pragma once

#include "common/runtime/IBDSerializerImpl.h"

// Carries a table (IBDTableData) with its definition and records; see note [table-data
// stream] in the .cpp. Type identifier: that of "IBDTableData", version 1.
class CLQSerializeTableData final : public IBDSerializerImpl
{
public:
    // Count 1, owned by the creator.
    CLQSerializeTableData() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQTableData, one reference for the caller, filled as far as the stream holds
    // it; null for a null stream, a name that cannot be read or when memory runs out.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a table is only read whole
    // True for a table and a stream (the writes' results are not examined); false for a null
    // argument or an object that is no table.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    ~CLQSerializeTableData() override = default;
};
