/*
 * Forwards each hit test to the map the holder keeps under the stored name, looking it up anew
 * every time.
 */
#include "resource/forms/html/CGPMapNamed.h"

#include "GP/IGPMapManager.h"
#include "QUI/IQuiAutonomy.h"

CGPMapNamed::CGPMapNamed(const char* name, IQuiAutonomy* holder)
    : m_name(name != nullptr ? name : ""), m_holder(holder)
{
}

// The manager is asked without create: hitting a name that no area filled stores nothing.
IGPMapArea* CGPMapNamed::HitTest(const CGPPoint& point, int32_t width, int32_t height)
{
    IGPMapManager* maps = m_holder != nullptr ? m_holder->GetMapManager() : nullptr;
    IGPMap* map = maps != nullptr ? maps->GetMap(m_name.c_str(), false) : nullptr;
    if (map == nullptr || m_asking)
        return nullptr;
    // Set only around the forwarded call: if the map found is this object, the nested HitTest sees
    // the flag and answers null instead of recursing forever.
    m_asking = true;
    IGPMapArea* area = map->HitTest(point, width, height);
    m_asking = false;
    return area;
}

IGPMapArea* CGPMapNamed::AddArea(uint32_t, uint32_t, const CGPRect&)
{
    return nullptr;
}
