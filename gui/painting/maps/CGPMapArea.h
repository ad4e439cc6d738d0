#pragma once

#include <cstdint>

#include "GP/IGPMapArea.h"
#include "common/graphics/CGPRectList.h"
#include "common/values/CLQBDPropBag.h"

// An area of a CGPMap, linked in its map's ring.
class CGPMapArea final : public IGPMapArea
{
public:
    static constexpr uint32_t kIdMask = 0x00FFFFFF;
    static constexpr uint32_t kUnitShift = 24;
    static constexpr uint32_t kFlagBit = 0x80000000;

    CGPMapArea() = default;
    CGPMapArea(const CGPMapArea&) = delete;
    CGPMapArea& operator=(const CGPMapArea&) = delete;
    ~CGPMapArea() = default;

    uint32_t GetId() override { return m_word & kIdMask; }
    void SetId(uint32_t id) override;
    uint32_t GetUnit() override { return (m_word >> kUnitShift) & 0x7F; }
    void SetUnit(uint32_t kind) override;
    uint32_t GetFlag() override { return m_word >> 31; }
    uint32_t SetFlag(uint32_t bit) override;
    CGPRectList* GetRegion() override { return &m_region; }
    IBDPropBag* GetAttributes() override { return &m_attributes; }

    // Whether the region holds the point of a map shown width x height, converted to the
    // area's unit in 64 bits; a converted point beyond the 32-bit range lies outside every
    // region. Width and height are not 0.
    bool Holds(const CGPPoint& point, int32_t width, int32_t height) const;

    CGPMapArea* m_next = nullptr; // the next area of the ring, owned by the map

private:
    uint32_t m_word = 0;
    CGPRectList m_region;
    CLQBDPropBag m_attributes{CaseFold::On}; // lives inside the area: its own count stays 1
};
