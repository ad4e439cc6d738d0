#pragma once

#include <cstdint>

class IGPGraphObject;
class IGPGraphSublist;

// What the top of a graph adds to a layer: per-layer lists of the objects that ask for one
// and a table of slots. Objects are borrowed; the lists and the table hold them without a
// reference of their own beyond the lists' counts. User-interface thread only.
class IGPGraphRoot
{
public:
    // Called when an object enters the graph.
    virtual void Register(IGPGraphObject* object) = 0;
    // Called when an object leaves the graph.
    virtual void Unregister(IGPGraphObject* object) = 0;
    // The plain list of the layer number (0..127 at their place, -1..-128 at 128..255);
    // null when none was made.
    virtual IGPGraphSublist* GetLayerList(int8_t layer) = 0;
    // Puts the object at its slot number, not counted; answers the index.
    virtual int32_t SetSlot(IGPGraphObject* object) = 0;
    // Null beyond the table.
    virtual IGPGraphObject* GetSlot(int32_t index) = 0;

protected:
    ~IGPGraphRoot() = default;
};
