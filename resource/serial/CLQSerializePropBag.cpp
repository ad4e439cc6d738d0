#include "resource/serial/CLQSerializePropBag.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDSerialCluster.h"
#include "CO/ICOByteStream.h"
#include "common/object/IteratorGuard.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialNesting.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/runtime/LQNestedLines.h"
#include "common/text/LQSerialString.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/streams/CLQByteStream.h"

// note [bag records]
// Per entry, in the bag's insertion order: the name as a serial string, then 'S' and the
// text; or 'o', the sub-name and the type identifier as serial strings and the payload as
// the object's serializer writes it; or 'n' for an object that could not be written. The
// four bytes FF FF FF FF end the list (they read as a name of length -1). Nothing gives a
// payload's length, so a nested object is read by its own serializer from the bag's stream
// and its payload ends itself: a bag at its end marker, a resource value after its byte
// count, an object-tree node at its 'e'. The one payload that does not is a string array's:
// see note [nested lines] in common/runtime/LQNestedLines.cpp; lines that no record follows
// stop the list. An object of a type the cluster does not know cannot be passed over, so it
// stops the list too.

namespace {

constexpr uint8_t kBagEnd[4] = {0xFF, 0xFF, 0xFF, 0xFF};

// Counts a bag being read or written for as long as it is.
class BagDepth
{
public:
    explicit BagDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~BagDepth() { --m_depth; }
    BagDepth(const BagDepth&) = delete;
    BagDepth& operator=(const BagDepth&) = delete;
    bool IsTooDeep() const { return m_depth > CLQSerializeObject::kMaxDepth; }

private:
    int& m_depth;
};

[[nodiscard]] bool WriteBagMarker(ICOByteStream* stream, char marker)
{
    return stream->Write(&marker, 1, 1) == 1;
}

} // namespace

// The texts a bag read reuses from record to record.
struct CLQSerializePropBag::RecordTexts
{
    SerialStringBuffer name;
    SerialStringBuffer text;
    SerialStringBuffer typeId;
};

const char* CLQSerializePropBag::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), "IBDPropBag", 1, "");
    return buffer;
}

IQXVObject* CLQSerializePropBag::Read(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (stream == nullptr)
        return nullptr;
    if (CLQSerialNesting* nesting = CLQSerialNesting::From(cluster))
        return ReadBag(stream, nesting);
    CLQSerialNesting nesting(cluster);
    return ReadBag(stream, &nesting);
}

IQXVObject* CLQSerializePropBag::ReadBag(ICOByteStream* stream, CLQSerialNesting* nesting)
{
    BagDepth depth(nesting->Depth());
    if (depth.IsTooDeep())
        return nullptr;
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return nullptr;
    RecordTexts texts;
    Record record = Record::Read;
    while (record == Record::Read)
        record = ReadRecord(stream, nesting, bag.Get(), texts);
    if (record == Record::Fault && m_listEnd == BagListEnd::Required)
        return nullptr;
    return bag.Leak();
}

CLQSerializePropBag::Record CLQSerializePropBag::ReadRecord(ICOByteStream* stream, CLQSerialNesting* nesting,
                                                            CLQBDPropBag* bag, RecordTexts& texts)
{
    // The end marker reads as a negative length; anything else is a name's.
    const int64_t start = stream->Tell();
    uint8_t word[4] = {};
    if (stream->Read(word, 1, sizeof word) != sizeof word)
        return Record::Fault;
    if (static_cast<int32_t>(ReadLe32(word)) < 0)
        return Record::End;
    stream->Seek(start);
    uint8_t marker = 0;
    if (stream->Tell() != start || !texts.name.Read(stream) || stream->Read(&marker, 1, 1) != 1)
        return Record::Fault;
    switch (marker) {
    case 'S':
        if (!texts.text.Read(stream))
            return Record::Fault;
        bag->SetString(texts.name.Get(), texts.text.Get(), BDSetMode::Replace);
        return Record::Read;
    case 'o':
        return ReadNested(stream, nesting, bag, texts.name.Get(), texts) ? Record::Read : Record::Fault;
    case 'n':
        return Record::Read;
    default:
        return Record::Fault;
    }
}

bool CLQSerializePropBag::ReadNested(ICOByteStream* stream, CLQSerialNesting* nesting, CLQBDPropBag* bag,
                                     const char* name, RecordTexts& texts)
{
    if (!ReadTypeNames(stream, texts.text, texts.typeId))
        return false;
    IBDSerializer* serializer = nesting->Find(texts.typeId.Get(), texts.text.Get());
    if (serializer == nullptr)
        return false;
    RefPtr<IQXVObject> value;
    if (IsStringArrayTypeId(texts.typeId.Get())) {
        if (!ReadNestedLines(stream, serializer, nesting, &value))
            return false;
    } else {
        value = RefPtr<IQXVObject>::Adopt(serializer->Read(stream, nesting));
    }
    if (!value)
        return false;
    bag->SetObject(name, value.Get());
    return true;
}

bool CLQSerializePropBag::WriteNested(IQXVObject* value, ICOByteStream* stream, CLQSerialNesting* nesting)
{
    // The payload is made first, so that an object that cannot be written leaves only 'n'.
    IBDSerializer* serializer =
        nesting->Depth() < CLQSerializeObject::kMaxDepth ? nesting->FindFor(value, "") : nullptr;
    RefPtr<CLQByteStream> payload = RefPtr<CLQByteStream>::Adopt(new (std::nothrow) CLQByteStream(nullptr));
    if (serializer == nullptr || !payload || !serializer->Write(value, payload.Get(), nesting) ||
        payload->GetSize() > INT32_MAX)
        return WriteBagMarker(stream, 'n');
    char typeId[kObjectIdSize] = {};
    const auto length = static_cast<uint32_t>(payload->GetSize());
    bool written = WriteBagMarker(stream, 'o');
    written = WriteSerialString("", stream) && written;
    written = WriteSerialString(value->GetObjectId(typeId, sizeof typeId, 0), stream) && written;
    written = (length == 0 || stream->Write(payload->GetData(), 1, length) == length) && written;
    return written;
}

bool CLQSerializePropBag::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (object == nullptr || stream == nullptr)
        return false;
    auto* bag = static_cast<IBDPropBag*>(object);
    if (CLQSerialNesting* nesting = CLQSerialNesting::From(cluster))
        return WriteBag(bag, stream, nesting);
    CLQSerialNesting nesting(cluster);
    return WriteBag(bag, stream, &nesting);
}

bool CLQSerializePropBag::WriteBag(IBDPropBag* bag, ICOByteStream* stream, CLQSerialNesting* nesting)
{
    BagDepth depth(nesting->Depth());
    IteratorGuard names(bag->CreateOrderedIterator());
    bool written = static_cast<bool>(names);
    if (names) {
        for (names->First(0); !names->IsEnd(0); names->Next()) {
            const auto* name = static_cast<const char*>(names->GetCurrent());
            written = WriteSerialString(name, stream) && written;
            if (IQXVObject* value = bag->GetObject(name)) {
                written = WriteNested(value, stream, nesting) && written;
            } else {
                written = WriteBagMarker(stream, 'S') && written;
                written = WriteSerialString(bag->GetString(name), stream) && written;
            }
        }
    }
    written = stream->Write(kBagEnd, 1, sizeof kBagEnd) == sizeof kBagEnd && written;
    stream->Flush();
    return written;
}
