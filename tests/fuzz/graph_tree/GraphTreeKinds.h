/*
 * Supplies a graph reader with object kinds it can create by name, and builds a sample tree of
 * them. Registration puts one factory under a fixed name; each object answers that name and its
 * own kind from GetObjectId, and the factory's Create turns such a kind back into an object.
 * Create also makes the serializer that goes with a rectangle. Registration has to come before any
 * reading or writing of these kinds, and the sample builder sees to it itself.
 */
#pragma once

// The graph kinds the graph-file fuzz target reads and its seeds are written with: a
// rectangle and a layer, both made by one factory registered under kGraphFuzzFactory.

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "GP/IGPGraphSublist.h"
#include "common/object/RefPtr.h"
#include "common/patterns/IPATFactoryImpl.h"
#include "common/support/TestMemoryStream.h"
#include "common/text/LQText.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"
#include "gui/graph/editor/CLQSerializeGraph.h"
#include "gui/graph/editor/GraphFactoryTable.h"

inline constexpr const char kGraphFuzzFactory[] = "GraphFuzzKinds";

template <typename Base> class GraphFuzzKind final : public Base
{
public:
    explicit GraphFuzzKind(const char* kind) : m_kind(kind) {}
    // Selector 1 answers the factory's name and 2 the kind within it. These must match the
    // registered name and the names Create compares, or a written object could not be made again.
    const char* GetObjectId(char*, uint32_t, uint32_t selector) override
    {
        return selector == 1 ? kGraphFuzzFactory : selector == 2 ? m_kind : "";
    }

private:
    ~GraphFuzzKind() override = default;
    const char* m_kind; // a literal
};

class GraphFuzzFactory final : public IPATFactoryImpl
{
public:
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override
    {
        if (name == nullptr)
            return nullptr;
        // Here the argument is the address of a graph object, and it must have been converted from
        // an IGPGraphObject pointer for the cast back to hold. An object that is no rectangle gets
        // no serializer.
        if (kind != nullptr && StrEqualNoCase(kind, "S")) {
            auto* rect = dynamic_cast<CGraphObjRect*>(reinterpret_cast<IGPGraphObject*>(argument));
            return rect != nullptr ? new (std::nothrow) CGraphSerializeRect(rect) : nullptr;
        }
        // Kind names are compared with case, unlike the "S" above; an unknown name from the input
        // ends in null.
        if (std::strcmp(name, "Rect") == 0)
            return static_cast<IGPGraphObject*>(new (std::nothrow) GraphFuzzKind<CGraphObjRect>("Rect"));
        if (std::strcmp(name, "Layer") == 0)
            return static_cast<IGPGraphObject*>(new (std::nothrow) GraphFuzzKind<CGraphLayerRect>("Layer"));
        return nullptr;
    }

private:
    ~GraphFuzzFactory() override = default;
};

inline void RegisterGraphFuzzFactory()
{
    // The fuzz entry calls this for each input, so the flag keeps the factory from being
    // registered again.
    static bool registered = false;
    if (registered)
        return;
    auto factory = RefPtr<GraphFuzzFactory>::Adopt(new GraphFuzzFactory);
    RegisterGraphFactory(kGraphFuzzFactory, factory.Get());
    registered = true;
}

// A root holding a layer with a text, a bag and two rectangles, one of them deleted.
inline RefPtr<CGraphDefaultRoot> MakeGraphFuzzExample()
{
    RegisterGraphFuzzFactory();
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    root->SetBounds(CGPRect{0, 0, 640, 480});
    auto* layer = new GraphFuzzKind<CGraphLayerRect>("Layer");
    layer->SetBounds(CGPRect{10, 10, 300, 200});
    layer->SetText("layer text");
    layer->GetPropertyBag()->SetString("colour", "red", BDSetMode::Replace);
    root->GetChildren()->Add(layer);
    layer->SetParent(root.Get());
    for (int i = 0; i < 2; ++i) {
        // The rectangles span x from 20 to 60 and from 70 to 110; the second is the deleted one.
        auto* rect = new GraphFuzzKind<CGraphObjRect>("Rect");
        rect->SetBounds(CGPRect{20 + i * 50, 20, 60 + i * 50, 60});
        rect->SetDeleted(i == 1);
        layer->GetChildren()->Add(rect);
        rect->SetParent(layer);
        // Gives up the creator's reference, now that the child is in the layer's list; the layer
        // is released likewise below.
        rect->Release();
    }
    layer->Release();
    return root;
}
