#pragma once

#include "GP/IGPMap.h"

// Image maps by name (names compare without regard to case), for a composition widget that
// owns the manager. Not counted: Destroy deletes it. Names are borrowed for the call; the
// user-interface thread.
class IGPMapManager
{
public:
    // Stores the map under the name with a reference of its own, releasing the map stored
    // there before. A null name stores nothing.
    virtual void SetMap(const char* name, IGPMap* map) = 0;
    // Drops the name and releases its map.
    virtual void RemoveMap(const char* name) = 0;
    // The stored map, borrowed; without one, a new empty map stored under the name when
    // create is true, else null.
    virtual IGPMap* GetMap(const char* name, bool create) = 0;
    virtual void Destroy() = 0;
    virtual ~IGPMapManager() = default;
};
