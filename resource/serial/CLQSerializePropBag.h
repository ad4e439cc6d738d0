#pragma once

#include <cstdint>

#include "common/runtime/IBDSerializerImpl.h"

class CLQBDPropBag;
class CLQSerialNesting;

// What a bag read makes of a list that stops before its end marker (a short read, an
// unknown marker, a nested object that cannot be read).
enum class BagListEnd : uint8_t
{
    Optional, // the bag holds the records read before the fault
    Required, // the bag is refused: a reader that cannot tell a cut bag from a whole one
};

// Carries a property bag as property records: see note [bag records] in the .cpp. Type
// identifier: that of "IBDPropBag", version 1. Bags nest at most CLQSerializeObject's depth,
// counted with the object trees they are part of.
class CLQSerializePropBag final : public IBDSerializerImpl
{
public:
    // Count 1, owned by the creator. listEnd holds for the bags nested in the one read too.
    explicit CLQSerializePropBag(BagListEnd listEnd = BagListEnd::Optional) : m_listEnd(listEnd) {}

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQBDPropBag (no case folding), one reference for the caller, holding the
    // records read before the end marker; a list that stops before it gives the records
    // before the fault, or null with BagListEnd::Required. Null too for a null stream, a bag
    // nested too deep or when memory runs out.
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
    // Where a record read leaves the list.
    enum class Record : uint8_t
    {
        Read,  // one more record was read
        End,   // the end marker was read
        Fault, // the list stops before its end marker
    };
    struct RecordTexts;

    ~CLQSerializePropBag() override = default;

    IQXVObject* ReadBag(ICOByteStream* stream, CLQSerialNesting* nesting);
    [[nodiscard]] Record ReadRecord(ICOByteStream* stream, CLQSerialNesting* nesting, CLQBDPropBag* bag,
                                    RecordTexts& texts);
    // The object of an 'o' record into the bag under name; false when it cannot be read.
    [[nodiscard]] bool ReadNested(ICOByteStream* stream, CLQSerialNesting* nesting, CLQBDPropBag* bag,
                                  const char* name, RecordTexts& texts);
    [[nodiscard]] bool WriteBag(IBDPropBag* bag, ICOByteStream* stream, CLQSerialNesting* nesting);
    // The record of a nested object after its name; 'n' when it has no serializer, lies too
    // deep or its payload cannot be made. False when the stream refused bytes.
    [[nodiscard]] bool WriteNested(IQXVObject* value, ICOByteStream* stream, CLQSerialNesting* nesting);

    BagListEnd m_listEnd;
};
