#include "gui/graph/editor/CLQSerializeGraph.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>

#include "CO/ICOByteStream.h"
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphRoot.h"
#include "GP/IGPGraphSublist.h"
#include "PAT/IPATFactory.h"
#include "common/object/LQObjectId.h"
#include "common/runtime/CLQSerialNesting.h"
#include "common/text/LQSerialString.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/graph/editor/CGraphByteBatch.h"
#include "gui/graph/editor/CGraphDefaultFactory.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/IGPGraphSublistImpl.h"

// note [graph records]
// A record is the factory name and the kind name (length-prefixed strings), the fields the
// kind's field serializer writes, a child count (32-bit little-endian) and the children's
// records. Most of a graph is the default factory's own kind, whose fields are known here:
// its records are written into a batch that reaches the stream in large writes, and read in
// five reads each (the name of the factory with the kind's length; the kind; the fixed
// fields with the text's length; the text with the bag marker; the bounds with the child
// count and, when another record is sure to follow, its factory name's length), with no call
// by name, cast, field serializer or fresh identifier per object. Other kinds go through
// their factories. Factories are looked up once per run of records with the same factory
// name. Reads never go past the graph's last record, so a graph inside a longer stream
// leaves the stream where it ends.

namespace {
// Names up to this length are read in place; a longer length is only a claim, read as
// ReadSerialString reads it.
constexpr uint32_t kDirectNameLength = 64 * 1024;
// Names up to this length are read into the pass's own buffers.
constexpr uint32_t kShortName = 252;

// The field serializer the factory makes for the object, or null.
RefPtr<CGraphSerializer> GraphFieldSerializer(IPATFactory* factory, const char* kind, IGPGraphObject* object)
{
    if (factory == nullptr)
        return {};
    auto made = RefPtr<IQXVObject>::Adopt(factory->Create(kind, reinterpret_cast<uintptr_t>(object), "S"));
    return RefPtr<CGraphSerializer>(dynamic_cast<CGraphSerializer*>(made.Get()));
}

// Whether the factory is the editor's default one, whose objects and field serializers the
// records make themselves. A factory derived from it may make others, so the type must
// match exactly.
bool IsDefaultGraphFactory(IPATFactory* factory)
{
    return factory != nullptr && typeid(*factory) == typeid(CGraphDefaultFactory);
}

bool ReadGraphCount(ICOByteStream* stream, int32_t* count)
{
    uint8_t bytes[4];
    if (stream->Read(bytes, 1, 4) != 4)
        return false;
    *count = static_cast<int32_t>(CGraphByteBatch::LoadU32(bytes));
    return true;
}

// A string's body of the given length and, when nextLength is given, the four bytes after
// it into nextLength, in one read when the length is short: into shortText (kShortName + 4
// bytes) when it fits with its terminator, else into longText. Answers the terminated text,
// or null when the stream ends first or the length reads as negative.
const char* ReadGraphName(ICOByteStream* stream, uint32_t length, char* shortText, std::string& longText,
                          uint8_t* nextLength)
{
    if (length > INT32_MAX)
        return nullptr;
    const uint32_t extra = nextLength != nullptr ? 4 : 0;
    char* text = shortText;
    if (length + extra < kShortName + 4) {
        if (stream->Read(shortText, 1, length + extra) != length + extra)
            return nullptr;
    } else if (length <= kDirectNameLength) {
        longText.resize(length + extra);
        if (stream->Read(longText.data(), 1, length + extra) != length + extra)
            return nullptr;
        text = longText.data();
    } else {
        char* body = ReadSerialBytes(stream, length);
        if (body == nullptr)
            return nullptr;
        longText.assign(body, length);
        std::free(body);
        longText.resize(size_t{length} + extra);
        if (extra != 0 && stream->Read(longText.data() + length, 1, extra) != extra)
            return nullptr;
        text = longText.data();
    }
    if (nextLength != nullptr)
        std::memcpy(nextLength, text + length, 4);
    text[length] = '\0';
    return text;
}

// The default factory's kind: the exact name first, the factory's own comparison else.
bool IsOwnGraphKind(const char* name)
{
    return std::strcmp(name, CGraphDefaultRoot::kKindName) == 0 || CGraphDefaultFactory::MakesKind(name);
}

class GraphDepthGuard
{
public:
    explicit GraphDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~GraphDepthGuard() { --m_depth; }
    GraphDepthGuard(const GraphDepthGuard&) = delete;
    GraphDepthGuard& operator=(const GraphDepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

// The factory of a name, asked of the table only when the name changes: the records of one
// factory mostly follow each other.
class CLQSerializeGraph::FactoryCache
{
public:
    IPATFactory* Find(const char* name, bool* isDefault)
    {
        if (!m_valid || std::strcmp(m_name.c_str(), name) != 0) {
            m_factory = RefPtr<IPATFactory>(FindGraphFactory(name));
            m_name = name;
            m_isDefault = IsDefaultGraphFactory(m_factory.Get());
            m_valid = true;
        }
        *isDefault = m_isDefault;
        return m_factory.Get();
    }

private:
    std::string m_name;
    RefPtr<IPATFactory> m_factory;
    bool m_valid = false;
    bool m_isDefault = false;
};

struct CLQSerializeGraph::ReadPass
{
    ICOByteStream* stream;     // borrowed
    CLQSerialNesting* nesting; // borrowed
    FactoryCache factories;
    // The names of the record being read: short ones in place, long ones in the strings.
    char factoryName[kShortName + 4];
    char kindName[kShortName + 4];
    std::string longFactoryName;
    std::string longKindName;
    // Records that counts read announce and that have not begun: while there are any, the
    // four bytes after a record's count begin one, and are read with the count.
    uint64_t announced = 0;
    bool havePrefetched = false;
    uint8_t prefetched[4] = {}; // the factory name's length of the next record
};

struct CLQSerializeGraph::WritePass
{
    WritePass(ICOByteStream* stream, IBDSerialCluster* serialCluster) : batch(stream), cluster(serialCluster)
    {
    }

    CGraphByteBatch batch;
    IBDSerialCluster* cluster; // borrowed
    FactoryCache factories;
    bool ownDefault = false; // the empty factory name finds the default factory
    bool refused = false;    // a field serializer's write came short
};

CLQSerializeGraph::~CLQSerializeGraph()
{
    ClearReadState();
}

const char* CLQSerializeGraph::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    const int length = std::snprintf(buffer, bufferSize, GetObjectIdFormat(), "IGPGraphObject", 1, "");
    return length >= 0 && static_cast<uint32_t>(length) < bufferSize ? buffer : "";
}

bool CLQSerializeGraph::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster)
{
    auto* graphObject = dynamic_cast<IGPGraphObject*>(object);
    if (graphObject == nullptr || stream == nullptr)
        return false;
    WritePass pass(stream, cluster);
    (void)pass.factories.Find("", &pass.ownDefault);
    WriteRecord(graphObject, pass);
    return pass.batch.Flush() && !pass.refused;
}

void CLQSerializeGraph::WriteRecord(IGPGraphObject* object, WritePass& pass)
{
    // The default factory's own kind names that factory and "Root"; being final, an
    // object of its exact type answers nothing else.
    if (pass.ownDefault && typeid(*object) == typeid(CGraphDefaultRoot)) {
        WriteOwnRecord(static_cast<CGraphDefaultRoot*>(object), pass);
        return;
    }
    char factoryName[kObjectIdSize] = {};
    char kindName[kObjectIdSize] = {};
    const char* factoryText = object->GetObjectId(factoryName, sizeof factoryName, 1);
    const char* kindText = object->GetObjectId(kindName, sizeof kindName, 2);
    pass.batch.PutString(factoryText);
    pass.batch.PutString(kindText);
    bool isDefault = false;
    IPATFactory* factory = pass.factories.Find(factoryText, &isDefault);
    if (isDefault) {
        CGraphObjRect* rect = CGraphDefaultFactory::MakesKind(kindText)
                                  ? CGraphDefaultFactory::GetFieldsTarget(object)
                                  : nullptr;
        if (rect != nullptr)
            CGraphSerializeRect::PutRectFields(rect, pass.batch, pass.cluster, this);
    } else if (RefPtr<CGraphSerializer> fields = GraphFieldSerializer(factory, kindText, object)) {
        // The field serializer writes to the stream itself.
        (void)pass.batch.Flush();
        if (!fields->WriteFields(pass.batch.GetStream(), pass.cluster, this))
            pass.refused = true;
    }
    IGPGraphSublist* children = object->GetChildren();
    IGPGraphObjectIterator* walk = children != nullptr ? children->CreateIterator(true) : nullptr;
    int32_t count = 0;
    if (walk != nullptr)
        for (walk->First(); !walk->IsEnd(); walk->Next())
            ++count;
    pass.batch.PutU32(static_cast<uint32_t>(count));
    if (walk != nullptr) {
        for (walk->First(); !walk->IsEnd(); walk->Next())
            WriteRecord(walk->GetCurrent(), pass);
        walk->Destroy();
    }
}

void CLQSerializeGraph::WriteOwnRecord(CGraphDefaultRoot* object, WritePass& pass)
{
    // The default factory's empty name and the kind's.
    static constexpr uint8_t kNames[12] = {0, 0, 0, 0, 4, 0, 0, 0, 'R', 'o', 'o', 't'};
    static_assert(std::string_view(CGraphDefaultRoot::kKindName) == "Root");
    std::memcpy(pass.batch.Reserve(sizeof kNames), kNames, sizeof kNames);
    CGraphSerializeRect::PutRectFields(object, pass.batch, pass.cluster, this);
    // The children as the list's iterator walks them, deleted ones skipped; a list not
    // made yet has none.
    IGPGraphSublistImpl* children = object->PeekChildren();
    CGraphListEntry* sentinel = children != nullptr ? children->GetSentinel() : nullptr;
    uint32_t count = 0;
    if (sentinel != nullptr)
        for (CGraphListEntry* entry = sentinel->next; entry != sentinel; entry = entry->next)
            count += entry->object->IsDeleted() ? 0 : 1;
    pass.batch.PutU32(count);
    if (sentinel != nullptr)
        for (CGraphListEntry* entry = sentinel->next; entry != sentinel; entry = entry->next)
            if (!entry->object->IsDeleted())
                WriteRecord(entry->object.Get(), pass);
}

IQXVObject* CLQSerializeGraph::Read(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (stream == nullptr)
        return nullptr;
    ClearReadState();
    CLQSerialNesting nesting(cluster);
    ReadPass pass{stream, &nesting, {}, {}, {}, {}, {}, 0, false, {}};
    RefPtr<IGPGraphObject> top;
    bool whole = ReadRecord(nullptr, false, pass, &top);
    if (whole && !nesting.IsOutOfMemory() && !m_secondPass.empty())
        whole = RunSecondPass();
    ClearReadState();
    if (!whole || nesting.IsOutOfMemory())
        return nullptr; // top and everything under it go with the reference
    return static_cast<IQXVObject*>(top.Leak());
}

bool CLQSerializeGraph::ReadRecord(IGPGraphObject* parent, bool parentIsOwn, ReadPass& pass,
                                   RefPtr<IGPGraphObject>* out)
{
    GraphDepthGuard depth(pass.nesting->Depth());
    if (pass.nesting->Depth() > kMaxDepth)
        return false;
    uint8_t length[4];
    if (pass.havePrefetched) {
        std::memcpy(length, pass.prefetched, sizeof length);
        pass.havePrefetched = false;
    } else if (pass.stream->Read(length, 1, 4) != 4) {
        return false;
    }
    const char* factoryName = ReadGraphName(pass.stream, CGraphByteBatch::LoadU32(length), pass.factoryName,
                                            pass.longFactoryName, length);
    const char* kind = factoryName != nullptr ? ReadGraphName(pass.stream, CGraphByteBatch::LoadU32(length),
                                                              pass.kindName, pass.longKindName, nullptr)
                                              : nullptr;
    if (kind == nullptr)
        return false;
    bool isDefault = false;
    IPATFactory* factory = pass.factories.Find(factoryName, &isDefault);
    const bool own = isDefault && IsOwnGraphKind(kind);
    RefPtr<IGPGraphObject> object;
    int32_t count = 0;
    if (own) {
        if (!ReadOwnObject(pass, &object, &count))
            return false;
    } else if (!ReadOtherObject(factory, isDefault, kind, pass, &object) ||
               !ReadGraphCount(pass.stream, &count)) {
        return false;
    }
    if (object)
        PlaceRead(parent, parentIsOwn, object, own, pass.nesting);
    if (count > 0)
        pass.announced += static_cast<uint64_t>(count);
    // A record no factory makes is read and dropped with its children.
    for (int32_t i = 0; i < count; ++i) {
        --pass.announced;
        RefPtr<IGPGraphObject> child;
        if (!ReadRecord(object.Get(), own, pass, &child))
            return false;
    }
    *out = std::move(object);
    return true;
}

bool CLQSerializeGraph::ReadOwnObject(ReadPass& pass, RefPtr<IGPGraphObject>* out, int32_t* count)
{
    auto* root = new (std::nothrow) CGraphDefaultRoot;
    if (root == nullptr) {
        pass.nesting->SetOutOfMemory();
        return false;
    }
    *out = RefPtr<IGPGraphObject>::Adopt(static_cast<IGPGraphObject*>(root));
    // The count, and the next record's first bytes when one is sure to follow.
    uint8_t after[8];
    const uint32_t afterSize = pass.announced > 0 ? 8 : 4;
    if (!CGraphSerializeRect::TakeRectFields(root, pass.stream, pass.nesting, this, after, afterSize))
        return false;
    *count = static_cast<int32_t>(CGraphByteBatch::LoadU32(after));
    if (afterSize == 8) {
        std::memcpy(pass.prefetched, after + 4, sizeof pass.prefetched);
        pass.havePrefetched = true;
    }
    return true;
}

bool CLQSerializeGraph::ReadOtherObject(IPATFactory* factory, bool isDefault, const char* kind,
                                        ReadPass& pass, RefPtr<IGPGraphObject>* out)
{
    // The default factory makes no kind but its own.
    if (isDefault || factory == nullptr)
        return true;
    auto made = RefPtr<IQXVObject>::Adopt(factory->Create(kind, 0, ""));
    RefPtr<IGPGraphObject> object(dynamic_cast<IGPGraphObject*>(made.Get()));
    if (!object)
        return true;
    if (RefPtr<CGraphSerializer> fields = GraphFieldSerializer(factory, kind, object.Get())) {
        if (!fields->ReadFields(pass.stream, pass.nesting, this))
            return false;
        if (fields->NeedsSecondPass())
            m_secondPass.push_back(fields);
    }
    *out = std::move(object);
    return true;
}

void CLQSerializeGraph::PlaceRead(IGPGraphObject* parent, bool parentIsOwn,
                                  const RefPtr<IGPGraphObject>& object, bool own, CLQSerialNesting* nesting)
{
    bool inList = false;
    if (own && parentIsOwn) {
        auto* root = static_cast<CGraphDefaultRoot*>(object.Get());
        if (IGPGraphSublistImpl* siblings = static_cast<CGraphDefaultRoot*>(parent)->GetChildList()) {
            // Registering it with its graph's root would do nothing: the default kind
            // takes no place in the per-layer lists.
            root->SetParent(parent);
            siblings->AddMember(root);
            inList = root->GetListEntry() != nullptr;
        }
    } else if (IGPGraphSublist* siblings = parent != nullptr ? parent->GetChildren() : nullptr) {
        if (IGPGraphObjectImpl* impl = GraphObjectImplOf(object.Get()))
            impl->SetParent(parent);
        if (IGPGraphRoot* root = object->GetGraphRoot())
            root->Register(object.Get());
        siblings->Add(object.Get());
    }
    try {
        m_readOrder.push_back(object.Get());
        if (!inList)
            m_held.push_back(object);
    } catch (const std::bad_alloc&) {
        nesting->SetOutOfMemory();
    }
}

bool CLQSerializeGraph::RunSecondPass()
{
    auto identifiers = RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::Off));
    if (!identifiers)
        return false;
    // In reading order, so that of two objects with one identifier the later one stays.
    for (IGPGraphObject* object : m_readOrder)
        identifiers->SetObject(object->GetId(), object);
    for (RefPtr<CGraphSerializer>& serializer : m_secondPass)
        serializer->SecondPass(identifiers.Get());
    return true;
}

void CLQSerializeGraph::ClearReadState()
{
    m_secondPass.clear();
    m_readOrder.clear();
    m_held.clear();
}
