#pragma once

#include "common/runtime/IBDSerializerImpl.h"

class CLQBDPropBag;
class CLQSerialNesting;

// Carries a property bag as property records: see note [bag records] in the .cpp. Type
// identifier: that of "IBDPropBag", version 1. Bags nest at most CLQSerializeObject's depth,
// counted with the object trees they are part of.
class CLQSerializePropBag final : public IBDSerializerImpl
{
public:
    // Count 1, owned by the creator.
    CLQSerializePropBag() = default;

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQBDPropBag (no case folding), one reference for the caller, holding the
    // records read before the end of the list or a short read (a nested object of a type the
    // cluster cannot read is left out); null for a null stream, a bag nested too deep or when memory runs
    // out.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a bag is only read whole
    // False for a null argument, a bag whose names cannot be walked, or when the stream
    // refused bytes. A nested object without serializer, or nested too deep, is written
    // as "could not be written".
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    ~CLQSerializePropBag() override = default;

    IQXVObject* ReadBag(ICOByteStream* stream, CLQSerialNesting* nesting);
    [[nodiscard]] bool WriteBag(IBDPropBag* bag, ICOByteStream* stream, CLQSerialNesting* nesting);
    // The record of a nested object after its name; 'n' when it has no serializer, lies too
    // deep or its payload cannot be made. False when the stream refused bytes.
    [[nodiscard]] bool WriteNested(IQXVObject* value, ICOByteStream* stream, CLQSerialNesting* nesting);
};
