#pragma once

#include "BD/IBDSerialCluster.h"
#include "common/object/CLQObjectImpl.h"

// The cluster that an object-tree read hands to the serializers of the nodes nested in it:
// it passes every call on to the cluster the read was given and carries the depth of the
// node being read and whether memory ran out for a node, so that the depth limit and the
// failed load hold for the whole tree whichever serializers, of whichever library, read its
// nodes. Each library compiles this same class, so a
// nesting made by another library's reader is recognised by its kind name and read with
// this layout. Lives on the stack of the read that begins a tree; not counted.
class CLQSerialNesting final : public CLQObjectImpl<IBDSerialCluster>
{
public:
    // cluster: not counted, may be null (every lookup then finds nothing).
    explicit CLQSerialNesting(IBDSerialCluster* cluster) : m_cluster(cluster) {}
    ~CLQSerialNesting() = default;

    // The nesting that a cluster handed to a read is; null when the read begins a tree.
    static CLQSerialNesting* From(IBDSerialCluster* cluster);

    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override;

    IQXVObject* Read(ICOByteStream* stream) override;
    void ReadInto(IQXVObject* object, ICOByteStream* stream, intptr_t value1, intptr_t value2,
                  intptr_t value3, intptr_t value4, intptr_t value5, const char* subName) override;
    bool Write(IQXVObject* object, ICOByteStream* stream, const char* subName) override;
    void Add(IBDSerializer* serializer) override;
    IBDSerializer* FindFor(IQXVObject* object, const char* subName) override;
    IBDSerializer* Find(const char* typeId, const char* subName) override;

    // Nodes of the tree being read from its root to the current one, that one included.
    int& Depth() { return m_depth; }
    // Marks that a node of the tree lost its properties for want of memory: the read of the
    // whole tree fails.
    void SetOutOfMemory() { m_outOfMemory = true; }
    bool IsOutOfMemory() const { return m_outOfMemory; }

private:
    IBDSerialCluster* m_cluster; // not counted; may be null
    int m_depth = 0;
    bool m_outOfMemory = false;
};
