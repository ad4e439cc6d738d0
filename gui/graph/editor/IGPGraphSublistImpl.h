#pragma once

#include <cstdint>

#include "GP/IGPGraphSublist.h"
#include "gui/graph/editor/GraphListEntry.h"

class IGPGraphObjectImpl;

// A child list: a counted ring of entries behind a sentinel. A member list (a layer's
// children) links each object to its entry and holds an object once; a plain list (one of
// the root's per-layer lists) takes anything, null and repeats included.
class IGPGraphSublistImpl final : public IGPGraphSublist
{
public:
    enum class Mode : uint8_t
    {
        Member,
        Plain,
    };

    // owner: the layer whose children a member list holds (not counted; it owns the list).
    IGPGraphSublistImpl(Mode mode, IGPGraphObject* owner);
    IGPGraphSublistImpl(const IGPGraphSublistImpl&) = delete;
    IGPGraphSublistImpl& operator=(const IGPGraphSublistImpl&) = delete;

    void Add(IGPGraphObject* object) override;
    void Remove(IGPGraphObject* object) override;
    void RemoveAll() override;
    void SelectIntersecting(IGPSurface* context, IGPGraphSelection* selection, const CGPRect* rect) override;
    bool IsAllDeleted() override;
    int32_t GetCount() override { return m_count; }
    IGPGraphObject* GetFirst() override;
    IGPGraphObjectIterator* CreateIterator(bool forward) override;
    IGPGraphObject* FindLayerAt(const CGPPoint* point, IGPSurface* context) override;
    IGPGraphObject* FindObjectAt(const CGPPoint* point, bool deep, IGPSurface* context) override;
    IGPGraphObject* FindByText(const char* text) override;
    void Destroy() override { delete this; }

    // Add for a member list, of an object known to be one of the editor's own.
    void AddMember(IGPGraphObjectImpl* impl);

    Mode GetMode() const { return m_mode; }
    IGPGraphObject* GetOwner() const { return m_owner; }
    // The ring; walked from sentinel->next (first) to sentinel->previous (last).
    CGraphListEntry* GetSentinel() { return &m_sentinel; }

private:
    // Releases every object, clearing the list link and the parent that point here.
    ~IGPGraphSublistImpl() override;

    // The member entry of the object in this list, or the first plain entry holding it.
    CGraphListEntry* FindEntry(IGPGraphObject* object);
    void RemoveEntry(CGraphListEntry* entry);
    // The object of an entry of a member list: only the editor's own objects are let in.
    static IGPGraphObjectImpl* MemberOf(CGraphListEntry* entry);
    void Link(CGraphListEntry* entry, IGPGraphObject* object);
    // The first child, first to last, neither deleted nor hidden, under the point.
    CGraphListEntry* FindHitEntry(const CGPPoint* point, IGPSurface* context);

    int32_t m_count = 0; // deleted children included
    CGraphListEntry m_sentinel;
    Mode m_mode;
    IGPGraphObject* m_owner; // not counted
};
