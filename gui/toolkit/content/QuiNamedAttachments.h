#pragma once

#include <string>
#include <utility>
#include <vector>

#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

// Named objects kept with a reference each, names compared without regard to case.
class QuiNamedAttachments
{
public:
    // Borrowed; null for a null or unknown name.
    IQXVObject* Get(const char* name) const;
    // Replaces the object of the name; null removes it. Nothing for a null name.
    void Set(const char* name, IQXVObject* object);
    void Clear() { m_entries.clear(); }

private:
    std::vector<std::pair<std::string, RefPtr<IQXVObject>>> m_entries;
};
