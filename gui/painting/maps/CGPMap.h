#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/painting/maps/CGPMapArea.h"
#include "gui/painting/maps/IGPMapImpl.h"

// An image map: a ring of areas reached through its last one, asked in the order they
// were appended.
class CGPMap final : public CLQRefCountImpl<CGPMap, IGPMapImpl>
{
public:
    // The map manager makes maps with 0, and storing one brings it to 1.
    explicit CGPMap(int initialCount) : m_count(initialCount) {}
    CGPMap(const CGPMap&) = delete;
    CGPMap& operator=(const CGPMap&) = delete;

    IGPMapArea* HitTest(const CGPPoint& point, int32_t width, int32_t height) override;

    IGPMapArea* AddArea(uint32_t id, uint32_t unit, const CGPRect& region) override;

private:
    friend CLQRefCountImpl;
    // Frees the areas.
    ~CGPMap();

    int m_count;
    CGPMapArea* m_tail = nullptr; // owned ring; null when empty
};
