#include "gui/graph/editor/CLQSerializeGraph.h"

#include <cstdio>
#include <new>
#include <optional>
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
#include "gui/graph/editor/CGraphDefaultFactory.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

namespace {
// The field serializer the factory makes for the object, or null.
RefPtr<CGraphSerializer> GraphFieldSerializer(IPATFactory* factory, const char* kind, IGPGraphObject* object)
{
    if (factory == nullptr)
        return {};
    auto made = RefPtr<IQXVObject>::Adopt(factory->Create(kind, reinterpret_cast<uintptr_t>(object), "S"));
    return RefPtr<CGraphSerializer>(dynamic_cast<CGraphSerializer*>(made.Get()));
}

// Whether the factory is the editor's default one, whose objects and field serializers the
// records make themselves: a graph is mostly its objects, and a call by name and a cast or
// two per object cost more than reading its fields. A factory derived from it may make
// others, so the type must match exactly.
bool IsDefaultGraphFactory(IPATFactory* factory)
{
    return factory != nullptr && typeid(*factory) == typeid(CGraphDefaultFactory);
}

bool ReadGraphCount(ICOByteStream* stream, int32_t* count)
{
    uint8_t bytes[4];
    if (stream->Read(bytes, 1, 4) != 4)
        return false;
    *count = static_cast<int32_t>(bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                                  (uint32_t{bytes[3]} << 24));
    return true;
}

bool WriteGraphCount(ICOByteStream* stream, int32_t count)
{
    const auto value = static_cast<uint32_t>(count);
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return stream->Write(bytes, 1, 4) == 4;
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
    return WriteRecord(graphObject, stream, cluster);
}

bool CLQSerializeGraph::WriteRecord(IGPGraphObject* object, ICOByteStream* stream, IBDSerialCluster* cluster)
{
    char factoryName[kObjectIdSize] = {};
    char kindName[kObjectIdSize] = {};
    const char* factoryText = object->GetObjectId(factoryName, sizeof factoryName, 1);
    const char* kindText = object->GetObjectId(kindName, sizeof kindName, 2);
    bool written = WriteSerialString(factoryText, stream);
    written = WriteSerialString(kindText, stream) && written;
    IPATFactory* factory = FindGraphFactory(factoryText);
    if (IsDefaultGraphFactory(factory)) {
        CGraphObjRect* rect = CGraphDefaultFactory::MakesKind(kindText)
                                  ? CGraphDefaultFactory::GetFieldsTarget(object)
                                  : nullptr;
        if (rect != nullptr) {
            CGraphSerializeRect fields(rect);
            written = fields.WriteFields(stream, cluster, this) && written;
        }
    } else if (RefPtr<CGraphSerializer> fields = GraphFieldSerializer(factory, kindText, object)) {
        written = fields->WriteFields(stream, cluster, this) && written;
    }
    IGPGraphSublist* children = object->GetChildren();
    IGPGraphObjectIterator* walk = children != nullptr ? children->CreateIterator(true) : nullptr;
    int32_t count = 0;
    if (walk != nullptr)
        for (walk->First(); !walk->IsEnd(); walk->Next())
            ++count;
    written = WriteGraphCount(stream, count) && written;
    if (walk != nullptr) {
        for (walk->First(); !walk->IsEnd(); walk->Next())
            written = WriteRecord(walk->GetCurrent(), stream, cluster) && written;
        walk->Destroy();
    }
    return written;
}

IQXVObject* CLQSerializeGraph::Read(ICOByteStream* stream, IBDSerialCluster* cluster)
{
    if (stream == nullptr)
        return nullptr;
    ClearReadState();
    CLQSerialNesting nesting(cluster);
    RefPtr<IGPGraphObject> top;
    bool whole = ReadRecord(nullptr, stream, &nesting, &top);
    if (whole && !nesting.IsOutOfMemory() && !m_secondPass.empty())
        whole = RunSecondPass();
    ClearReadState();
    if (!whole || nesting.IsOutOfMemory())
        return nullptr; // top and everything under it go with the reference
    return static_cast<IQXVObject*>(top.Leak());
}

bool CLQSerializeGraph::ReadRecord(IGPGraphObject* parent, ICOByteStream* stream, CLQSerialNesting* nesting,
                                   RefPtr<IGPGraphObject>* out)
{
    GraphDepthGuard depth(nesting->Depth());
    if (nesting->Depth() > kMaxDepth)
        return false;
    SerialStringBuffer factoryName;
    SerialStringBuffer kindName;
    if (!factoryName.Read(stream) || !kindName.Read(stream))
        return false;
    IPATFactory* factory = FindGraphFactory(factoryName.Get());
    RefPtr<IGPGraphObject> object;
    // The default factory's root and its serializer, made as its Create would make them.
    std::optional<CGraphSerializeRect> ownFields;
    if (IsDefaultGraphFactory(factory)) {
        if (CGraphDefaultFactory::MakesKind(kindName.Get())) {
            auto* root = new (std::nothrow) CGraphDefaultRoot;
            object = RefPtr<IGPGraphObject>::Adopt(static_cast<IGPGraphObject*>(root));
            if (root != nullptr)
                ownFields.emplace(root);
        }
    } else if (factory != nullptr) {
        auto made = RefPtr<IQXVObject>::Adopt(factory->Create(kindName.Get(), 0, ""));
        object = RefPtr<IGPGraphObject>(dynamic_cast<IGPGraphObject*>(made.Get()));
    }
    if (object) {
        if (ownFields) {
            if (!ownFields->ReadFields(stream, nesting, this))
                return false;
        } else if (RefPtr<CGraphSerializer> fields =
                       GraphFieldSerializer(factory, kindName.Get(), object.Get())) {
            if (!fields->ReadFields(stream, nesting, this))
                return false;
            if (fields->NeedsSecondPass())
                m_secondPass.push_back(fields);
        }
        try {
            m_readObjects.push_back(object);
        } catch (const std::bad_alloc&) {
            nesting->SetOutOfMemory();
        }
        IGPGraphSublist* siblings = parent != nullptr ? parent->GetChildren() : nullptr;
        if (siblings != nullptr) {
            if (IGPGraphObjectImpl* impl = GraphObjectImplOf(object.Get()))
                impl->SetParent(parent);
            if (IGPGraphRoot* root = object->GetGraphRoot())
                root->Register(object.Get());
            siblings->Add(object.Get());
        }
    }
    int32_t count = 0;
    if (!ReadGraphCount(stream, &count))
        return false;
    // A record no factory makes is read and dropped with its children.
    for (int32_t i = 0; i < count; ++i) {
        RefPtr<IGPGraphObject> child;
        if (!ReadRecord(object.Get(), stream, nesting, &child))
            return false;
    }
    *out = std::move(object);
    return true;
}

bool CLQSerializeGraph::RunSecondPass()
{
    auto identifiers = RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::Off));
    if (!identifiers)
        return false;
    // In reading order, so that of two objects with one identifier the later one stays.
    for (const RefPtr<IGPGraphObject>& object : m_readObjects)
        identifiers->SetObject(object->GetId(), object.Get());
    for (RefPtr<CGraphSerializer>& serializer : m_secondPass)
        serializer->SecondPass(identifiers.Get());
    return true;
}

void CLQSerializeGraph::ClearReadState()
{
    m_secondPass.clear();
    m_readObjects.clear();
}
