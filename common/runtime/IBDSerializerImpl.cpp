/*
 * Nests one serialized object in another, with the cluster choosing the serializer for the
 * payload. Writing puts an optional marker and, unless raw, the sub-name and type identifier
 * before the payload. Reading expects the marker already consumed and takes the names back in that
 * order.
 */
#include "common/runtime/IBDSerializerImpl.h"

#include <cstring>

#include "BD/IBDSerialCluster.h"
#include "CO/ICOByteStream.h"
#include "common/text/LQSerialString.h"

bool IBDSerializerImpl::ReadTypeNames(ICOByteStream* stream, SerialStringBuffer& subName,
                                      SerialStringBuffer& typeId)
{
    return subName.Read(stream) && typeId.Read(stream);
}

IQXVObject* IBDSerializerImpl::ReadTyped(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    SerialStringBuffer subName;
    SerialStringBuffer typeId;
    if (cluster == nullptr || !ReadTypeNames(stream, subName, typeId))
        return nullptr;
    // When no serializer is found, the names are consumed but the payload is still unread in the
    // stream.
    IBDSerializer* serializer = cluster->Find(typeId.Get(), subName.Get());
    return serializer != nullptr ? serializer->Read(stream, cluster) : nullptr;
}

bool IBDSerializerImpl::WriteTyped(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                                   const char* marker, bool raw)
{
    if (object == nullptr || stream == nullptr || cluster == nullptr)
        return false;
    const char* subName = raw ? nullptr : GetSubName();
    if (subName == nullptr)
        subName = "";
    IBDSerializer* serializer = cluster->FindFor(object, subName);
    if (serializer == nullptr && *subName != '\0') {
        subName = "";
        serializer = cluster->FindFor(object, subName);
    }
    // Nothing is written before this point, so on false WriteNested can still put 'n' in the
    // record's place.
    if (serializer == nullptr)
        return false;
    if (marker != nullptr && *marker != '\0')
        (void)stream->Write(marker, 1, static_cast<uint32_t>(std::strlen(marker)));
    // A raw record carries no names; ReadChildren looks its serializer up under two empty ones.
    if (!raw) {
        char typeId[kObjectIdSize] = {};
        (void)WriteSerialString(subName, stream);
        (void)WriteSerialString(object->GetObjectId(typeId, sizeof typeId, 0), stream);
    }
    (void)serializer->Write(object, stream, cluster);
    return true;
}
