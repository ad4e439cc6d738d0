#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

class IGPTextObjectPlacer;

// The anchored objects of a pass waiting for their row, each holding one reference.
// Without an object placer nothing is placed; the queue empties with the pass and the
// references go.
class CExPlacementQueue
{
public:
    // A null object is not queued.
    void Add(IQXVObject* object);
    // Where the row ends: each object the placer accepts now, or every object when the row
    // ends at a line feed, is placed at y (see CEtCalcInfo::EndOfRow) and leaves the queue;
    // the others stay for the next row end.
    void EndOfRow(IGPTextObjectPlacer* placer, bool endsAtLineFeed, int32_t y, int32_t totalHeight);
    void Clear() { m_objects.clear(); }
    size_t GetCount() const { return m_objects.size(); }

private:
    std::vector<RefPtr<IQXVObject>> m_objects;
};
