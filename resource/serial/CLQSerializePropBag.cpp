#include "resource/serial/CLQSerializePropBag.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// text; or 'o', the sub-name and the type identifier as serial strings and the payload as
// the object's serializer writes it; or 'n' for an object that could not be written. The
// four bytes FF FF FF FF end the list (they read as a name of length -1). Nothing gives a
// payload's length, so a nested object is read by its own serializer from the bag's stream
// and its payload ends itself: a bag at its end marker, a resource value after its byte
// count, an object-tree node at its 'e'. The one payload that does not is a string array's:
// see note [nested lines]. An object of a type the cluster does not know cannot be passed
// over, so it stops the list.
//
// note [nested lines]
// A string array's lines, read alone, run to the end of the stream; nested in a bag they end
// where the next record begins. Items hold no zero byte and, being UTF-8, no byte FF, so the
// lines run at most to the first such byte z, and the next record begins at one of z-3..z
// (a name's length below 2^24 has a zero top byte). Each start t is tried: FF FF FF FF there
// is the end marker; any other length L must be below 2^31 and be followed by a name whose
// first byte is not zero (names are C texts) and then by 'S', 'o' or 'n' within the stream.
// Of the starts that fit, the one with the shortest name is taken: for a name shorter than
// 64 KB every other start that fits claims a longer one, so the lines end where the writer
// ended them. When no start fits the array cannot be read, and it stops the list.

namespace {

constexpr uint8_t kBagEnd[4] = {0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint32_t kScanChunk = 4096;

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

[[nodiscard]] bool ReadAt(ICOByteStream* stream, int64_t offset, void* bytes, uint32_t size)
{
    stream->Seek(offset);
    return stream->Tell() == offset && stream->Read(bytes, 1, size) == size;
}

bool IsStringArrayId(const char* typeId)
{
    char arrayId[IBDSerializerImpl::kObjectIdSize] = {};
    std::snprintf(arrayId, sizeof arrayId, GetObjectIdFormat(), "IBDStringArray", 1, "");
    return std::strcmp(typeId, arrayId) == 0;
}

// The offset of the first byte 0 or FF at or after start, or the stream's size when none
// comes. Leaves the stream anywhere.
int64_t FindLinesStop(ICOByteStream* stream, int64_t start, int64_t size)
{
    if (start >= size)
        return size;
    uint8_t chunk[kScanChunk];
    int64_t offset = start;
    stream->Seek(start);
    for (;;) {
        const uint32_t got = stream->Read(chunk, 1, sizeof chunk);
        for (uint32_t i = 0; i < got; ++i) {
            if (chunk[i] == 0x00 || chunk[i] == 0xFF)
                return offset + i;
        }
        offset += got;
        if (got < sizeof chunk)
            return offset;
    }
}

// The name length of a record that fits at start (0xFFFFFFFF for the end marker), or -1
// when none does: see note [nested lines].
int64_t RecordLengthAt(ICOByteStream* stream, int64_t start, int64_t size)
{
    uint8_t word[4] = {};
    if (!ReadAt(stream, start, word, sizeof word))
        return -1;
    if (std::memcmp(word, kBagEnd, sizeof kBagEnd) == 0)
        return 0xFFFFFFFF;
    const uint32_t length = ReadLe32(word);
    const int64_t marker = start + 4 + int64_t{length};
    if (length > INT32_MAX || marker >= size)
        return -1;
    uint8_t first = 0;
    uint8_t kind = 0;
    if ((length > 0 && (!ReadAt(stream, start + 4, &first, 1) || first == 0)) ||
        !ReadAt(stream, marker, &kind, 1) || (kind != 'S' && kind != 'o' && kind != 'n'))
        return -1;
    return length;
}

// Where the lines of a nested string array that begin at start end (see note [nested
// lines]); false when no record fits after them, or none comes: lines that run to the end of
// a cut bag may have lost items. Leaves the stream anywhere.
[[nodiscard]] bool FindLinesEnd(ICOByteStream* stream, int64_t start, int64_t& end)
{
    const int64_t size = stream->GetSize();
    const int64_t stop = FindLinesStop(stream, start, size);
    if (start < 0 || stop >= size)
        return false;
    int64_t shortest = -1;
    for (int64_t t = stop; t >= start && t >= stop - 3; --t) {
        const int64_t length = RecordLengthAt(stream, t, size);
        if (length >= 0 && (shortest < 0 || length < shortest)) {
            shortest = length;
            end = t;
        }
    }
    return shortest >= 0;
}

// Lets the serializer read the array from the bytes from start to end alone, and leaves the
// stream at end.
RefPtr<IQXVObject> ReadLines(ICOByteStream* stream, int64_t start, int64_t end, IBDSerializer* serializer,
                             IBDSerialCluster* nesting)
{
    RefPtr<IQXVObject> value;
    stream->Seek(start);
    char* bytes = ReadSerialBytes(stream, static_cast<uint32_t>(end - start));
    if (bytes == nullptr)
        return value;
    RefPtr<CLQByteStream> lines = RefPtr<CLQByteStream>::Adopt(
        new (std::nothrow) CLQByteStream(bytes, static_cast<uint32_t>(end - start), nullptr));
    if (lines)
        value = RefPtr<IQXVObject>::Adopt(serializer->Read(lines.Get(), nesting));
    std::free(bytes);
    return value;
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
    if (IsStringArrayId(texts.typeId.Get())) {
        const int64_t start = stream->Tell();
        int64_t end = 0;
        if (FindLinesEnd(stream, start, end))
            value = ReadLines(stream, start, end, serializer, nesting);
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
