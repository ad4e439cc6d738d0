#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"
#include "QXV/IQXVObject.h"

// Finds the serializer of a data type by its type identifier (IQXVObject::GetObjectId of
// an object of the type) and a sub-name naming the variant ("" for the default one), and
// carries one object in a framed stream: the 8 bytes "QXVOBDSL", the type identifier's and
// the sub-name's lengths (unsigned 32-bit little-endian), the two texts, then the payload of
// the serializer found for them. Streams and objects are borrowed for the call; serializers
// handed back are borrowed from the cluster. Texts are UTF-8, borrowed; null counts as "".
class IBDSerialCluster : public IQXVObject
{
public:
    // The object of a framed stream, with one reference for the caller; null for a stream
    // that is no frame or names no serializer the cluster has.
    virtual IQXVObject* Read(ICOByteStream* stream) = 0;
    // Lets the serializer of the object and sub-name read the stream into the existing
    // object, handing it the five values, whose meaning belongs to that serializer; nothing
    // happens when the cluster has none.
    virtual void ReadInto(IQXVObject* object, ICOByteStream* stream, intptr_t value1, intptr_t value2,
                          intptr_t value3, intptr_t value4, intptr_t value5, const char* subName) = 0;
    // Writes the object framed; false when the cluster has no serializer for it or the
    // stream refused bytes.
    virtual bool Write(IQXVObject* object, ICOByteStream* stream, const char* subName) = 0;
    // Registers a serializer under its sub-name and the type identifier it answers through
    // its own GetObjectId; null does nothing.
    virtual void Add(IBDSerializer* serializer) = 0;
    // Find with the object's own type identifier.
    virtual IBDSerializer* FindFor(IQXVObject* object, const char* subName) = 0;
    virtual IBDSerializer* Find(const char* typeId, const char* subName) = 0;

protected:
    ~IBDSerialCluster() = default;
};
