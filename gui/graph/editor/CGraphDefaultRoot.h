#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/IGPGraphRoot.h"
#include "gui/graph/editor/CGraphLayerRect.h"

class IGPGraphSublistImpl;

// The top of a graph: a layer that draws and hit-tests only its children, keeps per-layer
// lists of the objects that ask for one and a table of slots, and answers "Root" as its
// kind. Its parent is the plotter that made it.
class CGraphDefaultRoot final : public CGraphLayerRect, public IGPGraphRoot
{
public:
    static constexpr const char* kKindName = "Root";
    static constexpr uint32_t kRootIdSelector = 2;

    CGraphDefaultRoot() = default;

    bool IsKindOf(const char* kind) override;
    // "Root" for selector 2, else "".
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    IGPGraphPlotter* GetPlotter() override { return m_plotter; }
    IGPGraphRoot* GetGraphRoot() override { return this; }
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override { DrawChildren(surface, origin); }
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;

    void Register(IGPGraphObject* object) override;
    void Unregister(IGPGraphObject* object) override;
    IGPGraphSublist* GetLayerList(int8_t layer) override;
    int32_t SetSlot(IGPGraphObject* object) override;
    IGPGraphObject* GetSlot(int32_t index) override;

    // Not counted: the plotter owns the root.
    void SetPlotter(IGPGraphPlotter* plotter) { m_plotter = plotter; }

    // 0..127 for layer numbers 0..127, 128..255 for -1..-128.
    static int LayerPosition(int8_t layer) { return layer >= 0 ? layer : 127 - layer; }

private:
    struct ListDeleter
    {
        void operator()(IGPGraphSublistImpl* list) const;
    };

    ~CGraphDefaultRoot() override;

    std::vector<std::unique_ptr<IGPGraphSublistImpl, ListDeleter>> m_layerLists; // null where none was made
    std::vector<IGPGraphObject*> m_slots;                                        // not counted
    IGPGraphPlotter* m_plotter = nullptr;                                        // not counted
};
