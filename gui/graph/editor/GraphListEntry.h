#pragma once

#include "GP/IGPGraphObject.h"
#include "common/object/RefPtr.h"

class IGPGraphSelectionImpl;
class IGPGraphSublistImpl;
struct CGraphSelectionEntry;

// An entry of a child list's ring. The sentinel of a ring holds no object.
struct CGraphListEntry
{
    RefPtr<IGPGraphObject> object; // the list's reference; may be null in a plain list
    CGraphListEntry* previous = this;
    CGraphListEntry* next = this;
    // The entry's place in its layer's selection while the object is selected; owned by
    // that selection.
    CGraphSelectionEntry* selection = nullptr;
    IGPGraphSublistImpl* list = nullptr; // the list that owns the entry
};

// An entry of a selection's ring. The object is reached through its member entry, which
// points back here.
struct CGraphSelectionEntry
{
    CGraphListEntry* member = nullptr; // owned by the child list
    IGPGraphSelectionImpl* owner = nullptr;
    RefPtr<IGPGraphObject> held; // the selection's reference
    CGraphSelectionEntry* previous = this;
    CGraphSelectionEntry* next = this;
};
