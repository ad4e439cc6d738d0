#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "gui/graph/editor/CGraphSerializer.h"

class CLQSerialNesting;
class IGPGraphObject;

// Writes and reads a graph as a tree of object records: factory name, kind name, the fields
// the kind's field serializer writes, the child count and the children. The factory of each
// record is found by name in the graph factory table. Count 1, owned by the creator.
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
    ~CLQSerializeGraph() override;

    bool WriteRecord(IGPGraphObject* object, ICOByteStream* stream, IBDSerialCluster* cluster);
    // False when the record is cut short or too deep; *out then stays null.
    bool ReadRecord(IGPGraphObject* parent, ICOByteStream* stream, CLQSerialNesting* nesting,
                    RefPtr<IGPGraphObject>* out);
    void ClearReadState();
    // Hands the identifier table of the objects read to every serializer that asked for
    // it; false when memory runs out.
    [[nodiscard]] bool RunSecondPass();

    // Every object read, in order, for the identifier table: the table is made only when
    // a serializer asks for it, which most graphs' never do.
    std::vector<RefPtr<IGPGraphObject>> m_readObjects;
    std::vector<RefPtr<CGraphSerializer>> m_secondPass; // asked for the identifier table
};
