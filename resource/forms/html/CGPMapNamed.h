#pragma once

#include <cstdint>
#include <string>

#include "GP/IGPMap.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

class IQuiAutonomy;

// An image map known only by its name: hit tests go to the map of that name that the page's
// autonomy control keeps, so a picture may name a map whose areas come later in the page.
// Counted (1 when made); the user-interface thread.
class CGPMapNamed final : public CLQRefCountImpl<CGPMapNamed, CLQObjectImpl<IGPMap>>
{
public:
    // The name is copied. holder is borrowed and may be null (nothing is ever hit): the
    // page's autonomy control outlives the pictures inside it.
    CGPMapNamed(const char* name, IQuiAutonomy* holder);

    // The named map's answer; null while the holder has no map of that name.
    IGPMapArea* HitTest(const CGPPoint& point, int32_t width, int32_t height) override;
    // Areas belong to the named map, never to this one: answers null.
    IGPMapArea* AddArea(uint32_t id, uint32_t unit, const CGPRect& region) override;

    const char* GetMapName() const { return m_name.c_str(); }

private:
    friend CLQRefCountImpl;
    ~CGPMapNamed() = default;

    int m_count = 1;
    std::string m_name;
    IQuiAutonomy* m_holder; // borrowed; may be null
    bool m_asking = false;  // a map stored under its own name must not ask itself again
};
