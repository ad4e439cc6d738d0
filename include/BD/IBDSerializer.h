#pragma once

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"
#include "QXV/IQXVObject.h"

class IBDSerialCluster;

// Reads and writes objects of one data type on a byte stream. Streams and clusters are
// borrowed for the call; objects read carry one reference owned by the caller.
class IBDSerializer : public IQXVObject
{
public:
    // The variant name, "" for the default variant; owned by the serializer.
    virtual const char* GetSubName() = 0;
    virtual IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    virtual void ReadInto(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    virtual bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    // A nested object: sub-name and type identifier, then the payload of the serializer the
    // cluster finds for them.
    virtual IQXVObject* ReadTyped(ICOByteStream* stream, IBDSerialCluster* cluster) = 0;
    // Writes the marker text's bytes, then (unless raw) the sub-name and identifier, then
    // the object; false and nothing written when the cluster has no serializer for it.
    virtual bool WriteTyped(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster,
                            const char* marker, bool raw) = 0;

protected:
    ~IBDSerializer() = default;
};
