#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

class CExTextExternalSeat;
class IGPTextObjectPlacer;

// The anchored objects of a pass waiting for their row, each holding one reference.
// Without an object placer nothing is placed; the queue empties with the pass and the
// references go.
class CExPlacementQueue
{
public:
    // A null object is not queued. The element (may be null; borrowed for the pass) is the
    // external seat that anchors the object: it is told at each row end whether its object
    // was placed or still waits.
    void Add(IQXVObject* object, CExTextExternalSeat* element = nullptr);
    // Where the row ends: each object the placer accepts now, or every object when the row
    // ends at a line feed, is placed at y (see CEtCalcInfo::EndOfRow) and leaves the queue;
    // the others stay for the next row end.
    void EndOfRow(IGPTextObjectPlacer* placer, bool endsAtLineFeed, int32_t y, int32_t totalHeight);
    void Clear() { m_entries.clear(); }
    size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry
    {
        RefPtr<IQXVObject> object;
        CExTextExternalSeat* element; // borrowed for the pass; may be null
    };
    std::vector<Entry> m_entries;
};
