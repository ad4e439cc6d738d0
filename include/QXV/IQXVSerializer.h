#pragma once

#include <cstdint>

class IBDSerialCluster;
class IBDSerializer;
class ICOPlatform;
class IGPResource;

// The factory of the serializer library: serial clusters and the serializers of the
// platform's data types, of value tables as CSV, of property bags from INI text and of XML
// documents. One per process (GetQXVSerializerPtr); not counted, destroyed by
// QXVSerializerProcessDetach. Every serializer and cluster it makes carries one reference
// owned by the caller, and is null when memory runs out. The user-interface thread only.
// The order of the operations is part of the contract between separately built libraries.
class IQXVSerializer
{
public:
    // The platform handed over first, borrowed; null before.
    virtual ICOPlatform* GetPlatform() = 0;
    // Both borrowed and kept (neither is counted; they must outlive the library's use of
    // them). The first platform stays; the serializers the library queued while it loaded
    // go to the platform's serial cluster, newest first. The resource manager replaces the
    // one kept before.
    virtual void SetPlatform(ICOPlatform* platform, IGPResource* resource) = 0;
    // The library's cluster of the string-array, property-bag and table-data serializers,
    // made on the first call; borrowed from the factory (no reference for the caller).
    virtual IBDSerialCluster* GetDefaultCluster() = 0;
    // A new empty cluster.
    virtual IBDSerialCluster* NewCluster() = 0;
    // A new cluster that answers every look-up with the serializer (borrowed, not counted
    // by the cluster: it must outlive the cluster).
    virtual IBDSerialCluster* NewSingleCluster(IBDSerializer* serializer) = 0;
    // Reserved: answers 0.
    virtual intptr_t Reserved(intptr_t value) = 0;
    virtual IBDSerializer* NewStringArraySerializer() = 0;
    virtual IBDSerializer* NewPropBagSerializer() = 0;
    // Reads property bags from INI text with the factory's INI robot; writes nothing.
    virtual IBDSerializer* NewIniSerializer() = 0;
    // Value tables as CSV, with the factory's CSV robot.
    virtual IBDSerializer* NewCsvSerializer() = 0;
    // XML documents, over the resource manager's shared XML robot; before a resource manager
    // was handed over, over a robot of the factory's own.
    virtual IBDSerializer* NewXmlSerializer() = 0;
    virtual IBDSerializer* NewTableDataSerializer() = 0;
    // Frees the factory's robots and releases the default cluster.
    virtual ~IQXVSerializer() = default;
};
