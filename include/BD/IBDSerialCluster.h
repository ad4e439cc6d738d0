#pragma once

#include "CO/ForwardCO.h"
#include "QXV/IQXVObject.h"

class IBDSerializer;

// Finds the serializer of a data type, and carries one object in a framed stream (the
// 8-byte magic "QXVOBDSL", type-identifier and sub-name lengths, the two texts, then the
// payload). Streams are borrowed; serializers found are borrowed from the cluster.
class IBDSerialCluster : public IQXVObject
{
public:
    // A new object with one reference for the caller, or null.
    virtual IQXVObject* Read(ICOByteStream* stream) = 0;
    virtual void ReadInto(IQXVObject* object, ICOByteStream* stream) = 0;
    virtual bool Write(IQXVObject* object, ICOByteStream* stream, const char* subName) = 0;
    // Registers a serializer under its sub-name and type identifier.
    virtual void Add(IBDSerializer* serializer) = 0;
    virtual IBDSerializer* FindFor(IQXVObject* object, const char* subName) = 0;
    virtual IBDSerializer* Find(const char* typeId, const char* subName) = 0;

protected:
    ~IBDSerialCluster() = default;
};
