#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

class CGraphByteBatch;
class CGraphObjRect;
class CLQSerializeGraph;
class IBDPropBag;
class IBDSerialCluster;
class ICOByteStream;
class IGPGraphObjectImpl;

// Reads and writes the fields of one graph object; graph factories make one per object for
// the kind "S". Holds the object it serves without a reference: it lives for one record.
// Count 1, owned by the creator.
class CGraphSerializer : public CLQRefCountImpl<CGraphSerializer, CLQObjectImpl<IQXVObject>>
{
public:
    explicit CGraphSerializer(IGPGraphObjectImpl* object) : m_object(object) {}
    CGraphSerializer(const CGraphSerializer&) = delete;
    CGraphSerializer& operator=(const CGraphSerializer&) = delete;
    virtual ~CGraphSerializer() = default;

    // Whether the serializer wants the identifier table once the whole tree is read.
    virtual bool NeedsSecondPass() { return false; }
    // identifiers: object identifier to object read, for fields that name other objects.
    virtual void SecondPass(IBDPropBag*) {}
    // False when the stream ends inside the fixed fields or before the bag marker: the
    // record is cut short. A short text only leaves the text empty.
    virtual bool ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree);
    // False when the stream refused bytes.
    virtual bool WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree);

    // The fields ReadFields reads, into any object.
    static bool TakeFields(IGPGraphObjectImpl* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                           CLQSerializeGraph* tree);
    // The fields WriteFields writes, of any object, into the batch.
    static void PutFields(IGPGraphObjectImpl* object, CGraphByteBatch& batch, IBDSerialCluster* cluster,
                          CLQSerializeGraph* tree);

protected:
    IGPGraphObjectImpl* Object() const { return m_object; }

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
    IGPGraphObjectImpl* m_object; // not counted
};

// Adds the bounds after the fields of every object: left, top, right, bottom, signed 32-bit.
class CGraphSerializeRect final : public CGraphSerializer
{
public:
    explicit CGraphSerializeRect(CGraphObjRect* object);

    bool ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree) override;
    bool WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree) override;

    // The most bytes TakeRectFields reads after the bounds.
    static constexpr uint32_t kMaxAfterSize = 8;
    // The fields ReadFields reads, into any rectangle, and the next afterSize bytes of the
    // stream with the bounds, in the same read (a record's child count follows them, and
    // maybe the next record).
    static bool TakeRectFields(CGraphObjRect* rect, ICOByteStream* stream, IBDSerialCluster* cluster,
                               CLQSerializeGraph* tree, uint8_t* after, uint32_t afterSize);
    // The fields WriteFields writes, of any rectangle, into the batch.
    static void PutRectFields(CGraphObjRect* rect, CGraphByteBatch& batch, IBDSerialCluster* cluster,
                              CLQSerializeGraph* tree);

private:
    CGraphObjRect* m_rect; // not counted
};
