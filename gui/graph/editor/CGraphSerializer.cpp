#include "gui/graph/editor/CGraphSerializer.h"

#include <cstdint>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "common/text/LQSerialString.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/CLQSerializeGraph.h"

namespace {
constexpr char kGraphBagMarker = 'o';
constexpr char kGraphNoBagMarker = 'n';

bool ReadGraphBytes(ICOByteStream* stream, void* bytes, uint32_t size)
{
    return stream->Read(bytes, 1, size) == size;
}

bool WriteGraphBytes(ICOByteStream* stream, const void* bytes, uint32_t size)
{
    return stream->Write(bytes, 1, size) == size;
}
} // namespace

bool CGraphSerializer::ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    uint8_t fields[IGPGraphObjectImpl::kStoredFieldsSize];
    if (stream == nullptr || !ReadGraphBytes(stream, fields, sizeof fields))
        return false;
    m_object->SetStoredFields(fields);
    SerialStringBuffer text;
    // Every loaded object gets a text of its own, empty when the stored one cannot be read.
    m_object->SetText(text.Read(stream) ? text.Get() : "");
    char marker = 0;
    if (!ReadGraphBytes(stream, &marker, 1))
        return false;
    RefPtr<IQXVObject> bag;
    if (marker == kGraphBagMarker && tree != nullptr)
        bag = RefPtr<IQXVObject>::Adopt(tree->ReadTyped(stream, cluster));
    m_object->SetPropertyBag(dynamic_cast<IBDPropBag*>(bag.Get()));
    return true;
}

bool CGraphSerializer::WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster, CLQSerializeGraph* tree)
{
    if (stream == nullptr)
        return false;
    uint8_t fields[IGPGraphObjectImpl::kStoredFieldsSize];
    m_object->GetStoredFields(fields);
    bool written = WriteGraphBytes(stream, fields, sizeof fields);
    CLQString text;
    if (CGraphTexter* own = m_object->GetOwnText())
        own->GetTextOf(text);
    written = WriteSerialString(text.GetText(), stream) && written;
    IBDPropBag* bag = m_object->PeekPropertyBag();
    if (bag != nullptr && tree != nullptr && tree->WriteTyped(bag, stream, cluster, "o", false))
        return written;
    return WriteGraphBytes(stream, &kGraphNoBagMarker, 1) && written;
}

CGraphSerializeRect::CGraphSerializeRect(CGraphObjRect* object) : CGraphSerializer(object), m_rect(object) {}

bool CGraphSerializeRect::ReadFields(ICOByteStream* stream, IBDSerialCluster* cluster,
                                     CLQSerializeGraph* tree)
{
    if (!CGraphSerializer::ReadFields(stream, cluster, tree))
        return false;
    uint8_t bytes[16];
    if (!ReadGraphBytes(stream, bytes, sizeof bytes))
        return false;
    int32_t sides[4];
    for (int i = 0; i < 4; ++i)
        sides[i] =
            static_cast<int32_t>(static_cast<uint32_t>(bytes[i * 4]) | (uint32_t{bytes[i * 4 + 1]} << 8) |
                                 (uint32_t{bytes[i * 4 + 2]} << 16) | (uint32_t{bytes[i * 4 + 3]} << 24));
    m_rect->SetBounds(CGPRect{sides[0], sides[1], sides[2], sides[3]});
    return true;
}

bool CGraphSerializeRect::WriteFields(ICOByteStream* stream, IBDSerialCluster* cluster,
                                      CLQSerializeGraph* tree)
{
    bool written = CGraphSerializer::WriteFields(stream, cluster, tree);
    const CGPRect& bounds = m_rect->GetStoredBounds();
    const int32_t sides[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<uint8_t>(static_cast<uint32_t>(sides[i]) >> (8 * b));
    return WriteGraphBytes(stream, bytes, sizeof bytes) && written;
}
