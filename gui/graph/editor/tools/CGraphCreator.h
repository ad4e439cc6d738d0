#pragma once

#include "GP/IGPGraphObject.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/tools/CGraphMouser.h"

// The creating tool: drags new objects of the plotter's factory open and adds each, once
// it asks to be added, as one undoable step. An object stays under creation until it says
// it is finished or a double click abandons it (shapes may take several presses).
class CGraphCreator final : public CGraphMouser
{
public:
    CGraphCreator() = default;

    void GetDragRect(IGPGraphObject* root, CMouserTrackInfo* record, CGPRect* rect) override;
    bool OnPress(IPATFactory* factory, IGPGraphObject* root, IGPSurface* context,
                 CMouserTrackInfo* record) override;
    bool OnDrag(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    bool OnRelease(IGPSurface* context, CMouserTrackInfo* record, IPATCommandHistory* history) override;
    bool OnDoubleClick(IGPSurface* context, CMouserTrackInfo* record) override;

    // The object under creation; null between gestures.
    IGPGraphObject* GetObject() const { return m_object.Get(); }

    // One macro command to the history: the layer's selection cleared, the object added,
    // then made current when it is selectable and visible; a text holder gets its text
    // first. Marks the history modified and its extent changed.
    static void AddAsCommand(IPATCommandHistory* history, IGPGraphObject* layer, IGPGraphObject* object);

private:
    void Drop();

    RefPtr<IGPGraphObject> m_object;
    IGPGraphObject* m_layer = nullptr; // not counted: the graph holds its layers
};
