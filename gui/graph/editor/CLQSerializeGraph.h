#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "gui/graph/editor/CGraphSerializer.h"

class CGraphDefaultRoot;
class CLQSerialNesting;
class IGPGraphObject;
class IPATFactory;

// Writes and reads a graph as a tree of object records: factory name, kind name, the fields
// the kind's field serializer writes, the child count and the children. The factory of each
// record is found by name in the graph factory table. See note [graph records] in the .cpp.
// Count 1, owned by the creator.
class CLQSerializeGraph final : public IBDSerializerImpl
{
public:
    // Records nested deeper than this end the read, as any cut-short record does.
    static constexpr int kMaxDepth = 256;

    CLQSerializeGraph() = default;

    // The object identifier of "IGPGraphObject", version 1, without sub-name.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // The whole tree with one reference for the caller, or null when the stream ends early
    // or nests too deep: everything read is then released.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    // Graphs are read whole.
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    // False for a null object or stream, or when the stream refused bytes.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    class FactoryCache;
    struct ReadPass;  // the stream and what one Read finds once
    struct WritePass; // the batch and what one Write finds once

    ~CLQSerializeGraph() override;

    void WriteRecord(IGPGraphObject* object, WritePass& pass);
    // A record of the default factory's own kind, whose fields are known here.
    void WriteOwnRecord(CGraphDefaultRoot* object, WritePass& pass);
    // False when the record is cut short or too deep; *out then stays null. parentIsOwn:
    // the parent is of the default factory's own kind.
    bool ReadRecord(IGPGraphObject* parent, bool parentIsOwn, ReadPass& pass, RefPtr<IGPGraphObject>* out);
    // The object a record names, read with its fields and its child count.
    bool ReadOwnObject(ReadPass& pass, RefPtr<IGPGraphObject>* out, int32_t* count);
    bool ReadOtherObject(IPATFactory* factory, bool isDefault, const char* kind, ReadPass& pass,
                         RefPtr<IGPGraphObject>* out);
    // Puts the object read into its parent's children and into the reading order.
    void PlaceRead(IGPGraphObject* parent, bool parentIsOwn, const RefPtr<IGPGraphObject>& object, bool own,
                   CLQSerialNesting* nesting);
    void ClearReadState();
    // Hands the identifier table of the objects read to every serializer that asked for
    // it; false when memory runs out.
    [[nodiscard]] bool RunSecondPass();

    // Every object read, in order, for the identifier table: the table is made only when
    // a serializer asks for it, which most graphs' never do. Not counted: each is held by
    // its parent's child list or by m_held.
    std::vector<IGPGraphObject*> m_readOrder;
    std::vector<RefPtr<IGPGraphObject>> m_held;         // the objects read into no child list
    std::vector<RefPtr<CGraphSerializer>> m_secondPass; // asked for the identifier table
};
