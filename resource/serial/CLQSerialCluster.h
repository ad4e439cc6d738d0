#pragma once

#include <cstdint>

#include "BD/IBDSerialCluster.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/values/CLQBDPropBag.h"

// The cluster of registered serializers: each is kept, with a reference, under the key
// "<sub-name>+<type identifier>" (see IBDSerialCluster for the framed stream). The
// platform makes the process-wide one; resource packages make private ones.
class CLQSerialCluster final : public CLQRefCountImpl<CLQSerialCluster, CLQObjectImpl<IBDSerialCluster>>
{
public:
    // The 8 bytes that begin every framed stream.
    static constexpr char kMagic[8] = {'Q', 'X', 'V', 'O', 'B', 'D', 'S', 'L'};
    static constexpr uint32_t kHeaderSize = 16;

    // Count 1, owned by the creator; no serializers.
    CLQSerialCluster() = default;

    IQXVObject* Read(ICOByteStream* stream) override;
    void ReadInto(IQXVObject* object, ICOByteStream* stream, intptr_t value1, intptr_t value2,
                  intptr_t value3, intptr_t value4, intptr_t value5, const char* subName) override;
    // Also false for an object without type identifier: its frame could not be read back.
    bool Write(IQXVObject* object, ICOByteStream* stream, const char* subName) override;
    // A serializer already kept under the key is released and replaced.
    void Add(IBDSerializer* serializer) override;
    IBDSerializer* FindFor(IQXVObject* object, const char* subName) override;
    IBDSerializer* Find(const char* typeId, const char* subName) override;

private:
    friend CLQRefCountImpl;

    ~CLQSerialCluster() = default;

    CLQRefCount m_count{1};
    CLQBDPropBag m_serializers{CaseFold::Off, 1}; // key -> IBDSerializer, one reference each
};
