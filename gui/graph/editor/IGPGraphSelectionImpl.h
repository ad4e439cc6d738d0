#pragma once

#include "GP/IGPGraphSelection.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/GraphListEntry.h"

// The selection of one layer: a ring of selection entries, each linked both ways with the
// member entry of a child of that layer, and the current object. Objects of other layers
// are refused: their entries belong to another list.
class IGPGraphSelectionImpl final : public IGPGraphSelection
{
public:
    // layer: the layer whose children are selected (not counted; it owns the selection).
    explicit IGPGraphSelectionImpl(IGPGraphObject* layer);
    IGPGraphSelectionImpl(const IGPGraphSelectionImpl&) = delete;
    IGPGraphSelectionImpl& operator=(const IGPGraphSelectionImpl&) = delete;

    void Add(IGPGraphObject* object) override;
    void Toggle(IGPGraphObject* object) override;
    void Remove(IGPGraphObject* object) override;
    void Clear() override;
    IGPGraphObject* GetCurrent() override { return m_current.Get(); }
    void SetCurrent(IGPGraphObject* object) override;
    IGPGraphObjectIterator* CreateIterator(bool forward) override;
    void GetTrackRects(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void DrawTrackers(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;
    void DrawMoveTracking(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void Destroy() override { delete this; }

    // Unlinks the entry from both rings and releases the selection's reference, leaving the
    // current object alone; the child list calls it before it lets an entry go.
    void DropEntry(CGraphSelectionEntry* entry);

private:
    ~IGPGraphSelectionImpl() override;

    // The member entry of the object when it is a child of this layer; else null.
    CGraphListEntry* MemberEntryOf(IGPGraphObject* object);
    void Append(CGraphListEntry* member);

    RefPtr<IGPGraphObject> m_current; // the selection's reference, or null
    CGraphSelectionEntry m_sentinel;
    IGPGraphObject* m_layer; // not counted
};
