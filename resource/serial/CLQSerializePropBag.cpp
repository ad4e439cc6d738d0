#include "resource/serial/CLQSerializePropBag.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "common/text/LQSerialString.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/streams/CLQByteStream.h"

// note [bag records]
// Per entry, in the bag's insertion order: the name as a serial string, then 'S' and the
// text; or 'o', the sub-name and the type identifier as serial strings, the payload's byte
// count (32-bit little-endian) and the payload as the object's serializer writes it; or 'n'
// for an object that could not be written. The four bytes FF FF FF FF end the list (they
// read as a name of length -1). Nested payloads carry their length because not every
// payload ends itself: a string array's lines run to the end of its stream. So each nested
// object is read from a stream of its own bytes only, and one of a type the cluster does not
// know is skipped.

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

// Reads a payload's byte count and bytes, and lets the serializer (null: none) read the
// object from those bytes alone into value (null when it made none). False when the count
// or the bytes cannot be read.
[[nodiscard]] bool ReadNestedPayload(ICOByteStream* stream, IBDSerializer* serializer,
                                     IBDSerialCluster* nesting, RefPtr<IQXVObject>& value)
{
    uint8_t count[4] = {};
    if (stream->Read(count, 1, sizeof count) != sizeof count)
        return false;
    const uint32_t length = ReadLe32(count);
    char* bytes = ReadSerialBytes(stream, length);
    if (bytes == nullptr)
        return false;
    if (serializer != nullptr) {
        RefPtr<CLQByteStream> payload =
            RefPtr<CLQByteStream>::Adopt(new (std::nothrow) CLQByteStream(bytes, length, nullptr));
        if (payload)
            value = RefPtr<IQXVObject>::Adopt(serializer->Read(payload.Get(), nesting));
    }
    std::free(bytes);
    return true;
}

} // namespace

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
    SerialStringBuffer name;
    SerialStringBuffer text;
    SerialStringBuffer typeId;
    for (;;) {
        uint8_t marker = 0;
        if (!name.Read(stream) || stream->Read(&marker, 1, 1) != 1)
            break;
        if (marker == 'S') {
            if (!text.Read(stream))
                break;
            bag->SetString(name.Get(), text.Get(), BDSetMode::Replace);
        } else if (marker == 'o') {
            if (!ReadTypeNames(stream, text, typeId))
                break;
            RefPtr<IQXVObject> value;
            if (!ReadNestedPayload(stream, nesting->Find(typeId.Get(), text.Get()), nesting, value))
                break;
            if (value)
                bag->SetObject(name.Get(), value.Get());
        } else if (marker != 'n') {
            break;
        }
    }
    return bag.Leak();
}

bool CLQSerializePropBag::WriteNested(IQXVObject* value, ICOByteStream* stream, CLQSerialNesting* nesting)
{
    IBDSerializer* serializer =
        nesting->Depth() < CLQSerializeObject::kMaxDepth ? nesting->FindFor(value, "") : nullptr;
    RefPtr<CLQByteStream> payload = RefPtr<CLQByteStream>::Adopt(new (std::nothrow) CLQByteStream(nullptr));
    if (serializer == nullptr || !payload || !serializer->Write(value, payload.Get(), nesting) ||
        payload->GetSize() > INT32_MAX)
        return WriteBagMarker(stream, 'n');
    char typeId[kObjectIdSize] = {};
    const auto length = static_cast<uint32_t>(payload->GetSize());
    const uint8_t count[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                              static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
    bool written = WriteBagMarker(stream, 'o');
    written = WriteSerialString("", stream) && written;
    written = WriteSerialString(value->GetObjectId(typeId, sizeof typeId, 0), stream) && written;
    written = stream->Write(count, 1, sizeof count) == sizeof count && written;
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
