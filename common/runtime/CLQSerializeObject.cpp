#include "common/runtime/CLQSerializeObject.h"

#include <cstring>

#include "BD/IBDSerialCluster.h"
#include "CO/ICOByteStream.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/containers/CVarArray.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialNesting.h"
#include "common/runtime/LQNestedLines.h"
#include "common/text/LQSerialString.h"
#include "common/values/CLQBDPropBag.h"

// note [object tree]
// A node is: the identifier (a serial string: 32-bit length, then the bytes), the property
// records, the four bytes FF FF FF FF (which read as a name of length -1 and end the
// list), the child records, and the byte 'e'. A property record is the name, then 'S' and
// the text, or 'o', the sub-name, the type identifier and the object as its serializer
// writes it (a whole node for object trees), or 'n' for an object that could not be
// written. A child record is 'o' and the child's node, or 'n'. Properties are written in
// the bucket order of a fresh property bag filled by SaveProperties and applied in that
// order when read. A string array's payload, its lines, does not end itself: it ends where
// the next property record or the terminator begins (see note [nested lines] in
// LQNestedLines.cpp). Lines that no record follows end the read there, as a short read
// does: whatever comes after them cannot be found.
//
// note [skipping a node]
// The format carries no node lengths, so a reader that meets a node it cannot make an
// object for walks the node's structure instead, consuming exactly what reading it would
// have consumed: its property records up to the terminator, the nodes nested in 'o'
// property records (or a string array's lines), its child records and their nodes, up to
// its 'e'. Failures end the current list as they do for the reader. The walk keeps the
// enclosing lists on a heap stack, not the call stack, so a hostile nesting depth costs
// memory bounded by the stream's length instead of the stack.

namespace {

constexpr uint8_t kTerminator[4] = {0xFF, 0xFF, 0xFF, 0xFF};

enum class List : uint8_t
{
    Properties,
    Children,
};

// Counts a node being read or written for as long as it is.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

[[nodiscard]] bool WriteByte(ICOByteStream* stream, char byte)
{
    return stream->Write(&byte, 1, 1) == 1;
}

[[nodiscard]] bool ReadByte(ICOByteStream* stream, uint8_t* byte)
{
    return stream->Read(byte, 1, 1) == 1;
}

// Reads the stream to its end, so that every read after it comes short.
void ReadToEnd(ICOByteStream* stream)
{
    uint8_t chunk[4096];
    while (stream->Read(chunk, 1, sizeof chunk) == sizeof chunk) {
    }
}

// Passes over the lines of a string array property; at lines that no record follows, the
// stream is read to its end.
void SkipNestedLines(ICOByteStream* stream)
{
    RefPtr<IQXVObject> none;
    if (!ReadNestedLines(stream, nullptr, nullptr, &none))
        ReadToEnd(stream);
}

// See note [skipping a node]: the rest of a node whose identifier was read.
void SkipNodeRest(ICOByteStream* stream)
{
    CVarArray enclosing{CVarArray::Width::Byte}; // the list each enclosing node goes back to
    SerialStringBuffer text;
    List list = List::Properties;
    auto enter = [&](List back) {
        // Doubling growth: a hostile depth costs linear time, not quadratic.
        if (!VarArrayReserveOneMore(&enclosing) || VarArrayAdd(&enclosing, static_cast<int64_t>(back)) < 0)
            return false; // out of memory: the walk stops here
        list = List::Properties;
        if (!text.Read(stream)) { // a nested node without identifier ends at once
            list = back;
            (void)VarArrayRemoveAt(&enclosing, enclosing.m_count - 1);
        }
        return true;
    };
    for (;;) {
        uint8_t marker = 0;
        if (list == List::Properties) {
            if (!text.Read(stream) || !ReadByte(stream, &marker)) {
                list = List::Children;
            } else if (marker == 'S') {
                if (!text.Read(stream))
                    list = List::Children;
            } else if (marker == 'o') {
                if (!text.Read(stream) || !text.Read(stream))
                    list = List::Children;
                else if (IsStringArrayTypeId(text.Get()))
                    SkipNestedLines(stream);
                else if (!enter(List::Properties))
                    return;
            }
            continue;
        }
        if (!ReadByte(stream, &marker) || marker == 'e') {
            if (enclosing.m_count == 0)
                return;
            list = static_cast<List>(VarArrayGet(&enclosing, enclosing.m_count - 1));
            (void)VarArrayRemoveAt(&enclosing, enclosing.m_count - 1);
        } else if (marker == 'o' && !enter(List::Children)) {
            return;
        }
    }
}

// A whole node: its identifier and the rest.
void SkipNode(ICOByteStream* stream)
{
    SerialStringBuffer identifier;
    if (identifier.Read(stream))
        SkipNodeRest(stream);
}

} // namespace

bool CLQSerializeObject::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (object == nullptr || stream == nullptr)
        return false;
    if (CLQSerialNesting* nesting = CLQSerialNesting::From(cluster))
        return WriteNode(object, stream, nesting);
    CLQSerialNesting nesting(cluster); // this write begins a tree
    return WriteNode(object, stream, &nesting) && !nesting.IsOutOfMemory();
}

bool CLQSerializeObject::WriteNode(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting)
{
    DepthGuard depth(nesting->Depth());
    // Objects see CreateChildIterator, GetObjectId and SaveProperties in this order,
    // whatever order the stream puts their answers in.
    IteratorGuard children(object->CreateChildIterator());
    char identifier[kObjectIdSize] = {};
    bool written = WriteSerialString(object->GetObjectId(identifier, sizeof identifier, 0), stream);
    written = WriteProperties(object, stream, nesting) && written;
    written = WriteChildren(children.Get(), stream, nesting) && written;
    return WriteByte(stream, 'e') && written;
}

bool CLQSerializeObject::WriteNested(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting,
                                     bool raw)
{
    if (object != nullptr && nesting->Depth() < kMaxDepth && WriteTyped(object, stream, nesting, "o", raw))
        return true;
    return WriteByte(stream, 'n');
}

// Without memory for the bag or for the walk over it the properties are lost: the node
// stays well formed and the whole save fails.
bool CLQSerializeObject::WriteProperties(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting)
{
    auto properties = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (properties) {
        object->SaveProperties(properties.Get());
        AddProperties(object, properties.Get());
    }
    IteratorGuard names(properties ? properties->CreateIterator() : nullptr);
    if (!names)
        nesting->SetOutOfMemory();
    bool written = static_cast<bool>(names);
    if (names) {
        for (names->First(0); !names->IsEnd(0); names->Next()) {
            const auto* name = static_cast<const char*>(names->GetCurrent());
            written = WriteSerialString(name, stream) && written;
            if (IQXVObject* value = properties->GetObject(name)) {
                written = WriteNested(value, stream, nesting, false) && written;
            } else {
                written = WriteByte(stream, 'S') && written;
                written = WriteSerialString(properties->GetString(name), stream) && written;
            }
        }
    }
    written = stream->Write(kTerminator, 1, sizeof kTerminator) == sizeof kTerminator && written;
    stream->Flush();
    return written;
}

bool CLQSerializeObject::WriteChildren(IQXVObjectIterator* children, ICOByteStream* stream,
                                       CLQSerialNesting* nesting)
{
    if (children == nullptr)
        return true;
    bool written = true;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        IQXVObject* child = MapChild(static_cast<IQXVObject*>(children->GetCurrent()));
        written = WriteNested(child, stream, nesting, true) && written;
    }
    return written;
}

IQXVObject* CLQSerializeObject::Read(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (stream == nullptr)
        return nullptr;
    if (CLQSerialNesting* nesting = CLQSerialNesting::From(cluster))
        return ReadNode(stream, nesting);
    CLQSerialNesting nesting(cluster); // this read begins a tree
    RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(ReadNode(stream, &nesting));
    return nesting.IsOutOfMemory() ? nullptr : root.Leak();
}

IQXVObject* CLQSerializeObject::ReadNode(ICOByteStream* stream, CLQSerialNesting* nesting)
{
    DepthGuard depth(nesting->Depth());
    SerialStringBuffer identifier;
    if (!identifier.Read(stream))
        return nullptr;
    RefPtr<IQXVObject> object;
    if (nesting->Depth() <= kMaxDepth)
        object = RefPtr<IQXVObject>::Adopt(CreateObject(identifier.Get()));
    RefPtr<CLQBDPropBag> properties;
    if (object)
        properties = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // The walk over the bag is made before anything is read into it. Without memory for
    // either the node is passed over as one that makes no object, and the whole load fails.
    IteratorGuard names(properties ? properties->CreateIterator() : nullptr);
    if (!names) {
        if (object)
            nesting->SetOutOfMemory();
        SkipNodeRest(stream);
        return nullptr;
    }
    ReadProperties(stream, nesting, properties.Get());
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        if (IQXVObject* value = properties->GetObject(name))
            (void)object->SetProperty(name, value, 0, 0);
        else
            object->SetPropertyText(name, properties->GetString(name));
    }
    ReadChildren(stream, nesting, object.Get());
    return object.Leak();
}

void CLQSerializeObject::ReadProperties(ICOByteStream* stream, IBDSerialCluster* cluster,
                                        CLQBDPropBag* properties)
{
    SerialStringBuffer name;
    SerialStringBuffer text;
    SerialStringBuffer typeId;
    for (;;) {
        uint8_t marker = 0;
        if (!name.Read(stream) || !ReadByte(stream, &marker))
            return;
        if (marker == 'S') {
            if (!text.Read(stream))
                return;
            properties->SetString(name.Get(), text.Get(), BDSetMode::Replace);
        } else if (marker == 'o') {
            if (!ReadTypeNames(stream, text, typeId))
                return;
            IBDSerializer* serializer =
                cluster != nullptr ? cluster->Find(typeId.Get(), text.Get()) : nullptr;
            RefPtr<IQXVObject> value;
            if (IsStringArrayTypeId(typeId.Get())) {
                if (!ReadNestedLines(stream, serializer, cluster, &value)) {
                    ReadToEnd(stream);
                    return;
                }
            } else if (serializer == nullptr) {
                SkipNode(stream);
                continue;
            } else {
                value = RefPtr<IQXVObject>::Adopt(serializer->Read(stream, cluster));
            }
            if (value)
                properties->SetObject(name.Get(), value.Get());
        }
    }
}

void CLQSerializeObject::ReadChildren(ICOByteStream* stream, IBDSerialCluster* cluster, IQXVObject* parent)
{
    for (;;) {
        uint8_t marker = 0;
        if (!ReadByte(stream, &marker) || marker == 'e')
            return;
        if (marker != 'o')
            continue;
        IBDSerializer* serializer = cluster != nullptr ? cluster->Find("", "") : nullptr;
        if (serializer == nullptr) {
            SkipNode(stream);
            continue;
        }
        RefPtr<IQXVObject> child = RefPtr<IQXVObject>::Adopt(serializer->Read(stream, cluster));
        if (child && !AddChildHook(parent, child.Get()))
            (void)parent->Call("AddChild", nullptr, nullptr, child.Get(), 0);
    }
}
