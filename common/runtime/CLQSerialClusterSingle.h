#pragma once

#include "BD/IBDSerialCluster.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A cluster that answers every lookup with the one serializer it was given; it carries no
// framed streams. It may live on the stack for one load or save.
class CLQSerialClusterSingle final
    : public CLQRefCountImpl<CLQSerialClusterSingle, CLQObjectImpl<IBDSerialCluster>>
{
public:
    // Count 1, owned by the creator. The serializer is not counted and must outlive the
    // cluster.
    explicit CLQSerialClusterSingle(IBDSerializer* serializer) : m_serializer(serializer) {}
    ~CLQSerialClusterSingle() = default;

    IQXVObject* Read(ICOByteStream*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  const char*) override
    {
    } // reads nothing, as Read
    bool Write(IQXVObject*, ICOByteStream*, const char*) override { return false; }
    // Replaces the serializer; null changes nothing.
    void Add(IBDSerializer* serializer) override;
    IBDSerializer* FindFor(IQXVObject*, const char*) override { return m_serializer; }
    IBDSerializer* Find(const char*, const char*) override { return m_serializer; }

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
    IBDSerializer* m_serializer; // not counted
};
