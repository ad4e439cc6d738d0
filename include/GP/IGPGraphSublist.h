#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPGraphObject;
class IGPGraphObjectIterator;
class IGPGraphSelection;

// The children of a layer (a member list: an object sits in one member list at most) or
// one of the root's per-layer lists (a plain list). Children are counted by the list;
// first is the oldest child, drawn at the bottom. Owned by its layer, which frees it with
// Destroy; not counted. Objects are borrowed for the call, answers borrowed from the list.
// User-interface thread only.
class IGPGraphSublist
{
public:
    // A member list refuses null and an object already in a list; a plain list takes
    // anything. The list takes a reference.
    virtual void Add(IGPGraphObject* object) = 0;
    // Unlinks the object (a member list drops its selection first) and releases it; an
    // object not in the list and null are ignored.
    virtual void Remove(IGPGraphObject* object) = 0;
    virtual void RemoveAll() = 0;
    // Offers every child that meets the rectangle, deleted and hidden ones too, to the
    // selection's Add.
    virtual void SelectIntersecting(IGPSurface* context, IGPGraphSelection* selection,
                                    const CGPRect* rect) = 0;
    // True when every child is marked deleted, or there is none.
    virtual bool IsAllDeleted() = 0;
    // Deleted children included.
    virtual int32_t GetCount() = 0;
    // Deleted or not; null when empty.
    virtual IGPGraphObject* GetFirst() = 0;
    // A new iterator owned by the caller; forward walks first to last.
    virtual IGPGraphObjectIterator* CreateIterator(bool forward) = 0;
    // The innermost layer under the point; null when no child is hit.
    virtual IGPGraphObject* FindLayerAt(const CGPPoint* point, IGPSurface* context) = 0;
    virtual IGPGraphObject* FindObjectAt(const CGPPoint* point, bool deep, IGPSurface* context) = 0;
    // The first child whose plain text is the text, case-sensitive; null for null or "".
    virtual IGPGraphObject* FindByText(const char* text) = 0;
    virtual void Destroy() = 0;

protected:
    virtual ~IGPGraphSublist() = default;
};
