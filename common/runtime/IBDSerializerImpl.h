#pragma once

#include <cstdint>

#include "BD/IBDSerializer.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/text/LQSerialString.h"

// The base of every serializer: counting, the default sub-name "", and the nesting of one
// serialized object inside another (ReadTyped, WriteTyped). Read, ReadInto and Write are
// the derived class's.
class IBDSerializerImpl : public CLQRefCountImpl<IBDSerializerImpl, CLQObjectImpl<IBDSerializer>>
{
public:
    // Room for an object identifier written into a stream.
    static constexpr uint32_t kObjectIdSize = 1024;

    // Count 1, owned by the creator.
    IBDSerializerImpl() = default;

    const char* GetSubName() override { return ""; }
    IQXVObject* ReadTyped(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    // The sub-name written is the one the serializer was found under: the serializer's own,
    // or "" when the cluster has none for that and falls back to the default variant.
    bool WriteTyped(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster, const char* marker,
                    bool raw) override;

protected:
    virtual ~IBDSerializerImpl() = default;

    // Reads the sub-name and type identifier of a nested object; false when either cannot
    // be read.
    [[nodiscard]] static bool ReadTypeNames(ICOByteStream* stream, SerialStringBuffer& subName,
                                            SerialStringBuffer& typeId);

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
};
