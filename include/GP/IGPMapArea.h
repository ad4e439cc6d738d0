#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"

// An area of an image map: an id, a unit kind (1 percent, 2 per mille, 3 per ten thousand
// of the map's width and height, anything else pixels), a flag, a region of rectangles and
// a bag of attributes, all in one 32-bit word besides the region and the bag (id bits 0-23,
// unit bits 24-27, flag bit 31). Not counted: freed with its map. The user-interface thread.
class IGPMapArea
{
public:
    // Bits 0-23.
    virtual uint32_t GetId() = 0;
    // Replaces bits 0-23 with the id's low 24 bits.
    virtual void SetId(uint32_t id) = 0;
    // Bits 24-30.
    virtual uint32_t GetUnit() = 0;
    // Stores the kind's low 4 bits in bits 24-27 and clears bits 28-30.
    virtual void SetUnit(uint32_t kind) = 0;
    // Bit 31: 0 or 1.
    virtual uint32_t GetFlag() = 0;
    // Stores the low bit in bit 31 and answers the word's other bits.
    virtual uint32_t SetFlag(uint32_t bit) = 0;
    // The region, owned by the area; right and bottom edges lie outside it.
    virtual CGPRectList* GetRegion() = 0;
    // The attributes, owned by the area; names compare without regard to case.
    virtual IBDPropBag* GetAttributes() = 0;

protected:
    ~IGPMapArea() = default;
};
