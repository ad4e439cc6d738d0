#include "gui/painting/maps/IGPMapManagerImpl.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/painting/maps/CGPMap.h"

void IGPMapManagerImpl::SetMap(const char* name, IGPMap* map)
{
    m_maps.SetObject(name, map);
}

void IGPMapManagerImpl::RemoveMap(const char* name)
{
    m_maps.Remove(name);
}

IGPMap* IGPMapManagerImpl::GetMap(const char* name, bool create)
{
    // Only maps are stored here.
    if (auto* map = static_cast<IGPMap*>(m_maps.GetObject(name)))
        return map;
    if (!create || name == nullptr)
        return nullptr;
    // Held while it is stored, so that a map the bag could not take is freed here.
    RefPtr<CGPMap> made(new (std::nothrow) CGPMap(0));
    if (!made)
        return nullptr;
    m_maps.SetObject(name, made.Get());
    return m_maps.GetObject(name) == made.Get() ? made.Get() : nullptr;
}
