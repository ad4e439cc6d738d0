#include "gui/graph/editor/CGraphSerializer.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "common/text/LQSerialString.h"
#include "gui/graph/editor/CGraphByteBatch.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/CLQSerializeGraph.h"

namespace {
constexpr char kGraphBagMarker = 'o';
constexpr char kGraphNoBagMarker = 'n';

// Texts up to this length are read with the marker after them, in one read.
constexpr uint32_t kShortText = 256;

bool ReadGraphBytes(ICOByteStream* stream, void* bytes, uint32_t size)
{
    return stream->Read(bytes, 1, size) == size;
}

// The text whose length was read, and the bag marker after it. Every loaded object gets a
// text of its own, empty when the stored one cannot be read (a negative length or a body
// the stream cannot supply); false when the marker cannot be read.
bool TakeTextAndMarker(IGPGraphObjectImpl* object, ICOByteStream* stream, uint32_t length, char* marker)
{
    if (length <= kShortText) {
        char text[kShortText + 1];
        if (!ReadGraphBytes(stream, text, length + 1))
            return false; // the text, or the marker after it, is cut short
        *marker = text[length];
        text[length] = '\0';
        object->SetText(text);
        return true;
    }
    // A long length is only a claim: read as ReadSerialString does.
    char* body = length <= INT32_MAX ? ReadSerialBytes(stream, length) : nullptr;
    object->SetText(body != nullptr ? body : "");
    std::free(body);
    return ReadGraphBytes(stream, marker, 1);
}

} // namespace

bool CGraphSerializer::ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    return stream != nullptr && TakeFields(m_object, stream, cluster, tree);
}

bool CGraphSerializer::TakeFields(IGPGraphObjectImpl* object, ICOByteStream* stream,
                                  IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    // The fixed fields with the text's length, then the text with the marker: two reads.
    uint8_t head[IGPGraphObjectImpl::kStoredFieldsSize + 4];
    if (!ReadGraphBytes(stream, head, sizeof head))
        return false;
    object->SetStoredFields(head);
    char marker = 0;
    if (!TakeTextAndMarker(object, stream,
                           CGraphByteBatch::LoadU32(head + IGPGraphObjectImpl::kStoredFieldsSize), &marker))
        return false;
    RefPtr<IQXVObject> bag;
    if (marker == kGraphBagMarker && tree != nullptr)
        bag = RefPtr<IQXVObject>::Adopt(tree->ReadTyped(stream, cluster));
    // The bag read, or none: a bag the object was made with is dropped too.
    if (bag || object->PeekPropertyBag() != nullptr)
        object->SetPropertyBag(dynamic_cast<IBDPropBag*>(bag.Get()));
    return true;
}

bool CGraphSerializer::WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    if (stream == nullptr)
        return false;
    CGraphByteBatch batch(stream);
    PutFields(m_object, batch, cluster, tree);
    return batch.Flush();
}

void CGraphSerializer::PutFields(IGPGraphObjectImpl* object, CGraphByteBatch& batch,
                                 IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    uint8_t fields[IGPGraphObjectImpl::kStoredFieldsSize];
    object->GetStoredFields(fields);
    batch.Put(fields, sizeof fields);
    if (object->IsOwnTextKnownEmpty()) {
        batch.PutU32(0);
    } else {
        CLQString text;
        if (CGraphTexter* own = object->GetOwnText())
            own->GetTextOf(text);
        batch.PutString(text.GetText());
    }
    IBDPropBag* bag = object->PeekPropertyBag();
    if (bag != nullptr && tree != nullptr) {
        // The bag's serializer writes to the stream itself. A bag it cannot write is
        // written as absent.
        (void)batch.Flush();
        if (tree->WriteTyped(bag, batch.GetStream(), cluster, "o", false))
            return;
    }
    batch.PutByte(static_cast<uint8_t>(kGraphNoBagMarker));
}

CGraphSerializeRect::CGraphSerializeRect(CGraphObjRect* object) : CGraphSerializer(object), m_rect(object) {}

bool CGraphSerializeRect::ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster,
                                     CLQSerializeGraph* tree)
{
    return stream != nullptr && TakeRectFields(m_rect, stream, cluster, tree, nullptr, 0);
}

bool CGraphSerializeRect::TakeRectFields(CGraphObjRect* rect, ICOByteStream* stream,
                                         IBDSerialCluster* cluster, CLQSerializeGraph* tree, uint8_t* after,
                                         uint32_t afterSize)
{
    if (!TakeFields(rect, stream, cluster, tree))
        return false;
    uint8_t bytes[16 + kMaxAfterSize];
    if (afterSize > kMaxAfterSize || !ReadGraphBytes(stream, bytes, 16 + afterSize))
        return false;
    rect->SetBounds(CGPRect{static_cast<int32_t>(CGraphByteBatch::LoadU32(bytes)),
                            static_cast<int32_t>(CGraphByteBatch::LoadU32(bytes + 4)),
                            static_cast<int32_t>(CGraphByteBatch::LoadU32(bytes + 8)),
                            static_cast<int32_t>(CGraphByteBatch::LoadU32(bytes + 12))});
    if (afterSize != 0)
        std::memcpy(after, bytes + 16, afterSize);
    return true;
}

bool CGraphSerializeRect::WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster,
                                      CLQSerializeGraph* tree)
{
    if (stream == nullptr)
        return false;
    CGraphByteBatch batch(stream);
    PutRectFields(m_rect, batch, cluster, tree);
    return batch.Flush();
}

void CGraphSerializeRect::PutRectFields(CGraphObjRect* rect, CGraphByteBatch& batch,
                                        IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    constexpr size_t kFixed = IGPGraphObjectImpl::kStoredFieldsSize;
    uint8_t* at = nullptr;
    if (rect->IsOwnTextKnownEmpty() && rect->PeekPropertyBag() == nullptr) {
        // Most objects: fixed fields, an empty text, no bag and the bounds, in one go.
        at = batch.Reserve(kFixed + 4 + 1 + 16);
        rect->GetStoredFields(at);
        CGraphByteBatch::StoreU32(at + kFixed, 0);
        at[kFixed + 4] = static_cast<uint8_t>(kGraphNoBagMarker);
        at += kFixed + 5;
    } else {
        PutFields(rect, batch, cluster, tree);
        at = batch.Reserve(16);
    }
    const CGPRect& bounds = rect->GetStoredBounds();
    CGraphByteBatch::StoreU32(at, static_cast<uint32_t>(bounds.left));
    CGraphByteBatch::StoreU32(at + 4, static_cast<uint32_t>(bounds.top));
    CGraphByteBatch::StoreU32(at + 8, static_cast<uint32_t>(bounds.right));
    CGraphByteBatch::StoreU32(at + 12, static_cast<uint32_t>(bounds.bottom));
}
