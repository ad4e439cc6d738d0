#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"
#include "QXV/IQXVObject.h"

// Reads and writes objects of one data type on a byte stream; the serializer answers the
// type identifier of that type through its own GetObjectId. Streams, clusters and objects
// passed in are borrowed for the call; objects read carry one reference owned by the caller.
// Texts are UTF-8, borrowed.
class IBDSerializer : public IQXVObject
{
public:
    // The variant name, "" for the default variant; owned by the serializer.
    virtual const char* GetSubName() = 0;
    // A new object read from the stream, or null.
    virtual IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    // Reads the stream into the existing object; the five values are the caller's, with
    // a meaning of this serializer's own.
    virtual void ReadInto(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                          intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4,
                          intptr_t value5) = 0;
    // False when the object cannot be written or the stream refused bytes.
    virtual bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    // A nested object: sub-name and type identifier, then the payload of the serializer the
    // cluster finds for them; null when they cannot be read or name no serializer.
    virtual IQXVObject* ReadTyped(ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    // Writes the marker text's bytes, then (unless raw) the sub-name and identifier, then
    // the object; false, with nothing written, when the cluster has no serializer for it.
    virtual bool WriteTyped(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                            const char* marker, bool raw) = 0;

protected:
    ~IBDSerializer() = default;
};
