#pragma once

#include <cstdint>

#include "gui/layouts/flip/CLKLayoutFlip.h"

// A stacked flip whose children sit inside the largest reserves any child asks for at
// each side: the layouter's stacked measure writes the reserves record (left, top, right,
// bottom; zero until the first measure) and the arrangement insets every child by it.
class CLKLayoutFlipOutside : public CLKLayoutFlip
{
public:
    CLKLayoutFlipOutside(bool firstArgument, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // The reserve at a side (0 left, 1 top, 2 right, 3 bottom); 0 for any other side.
    uint8_t GetReserve(uint8_t side) const { return side < 4 ? m_reserves[side] : 0; }

protected:
    CLKLayoutFlipOutside(CLKLayoutFlipOutside& source, uint32_t initialCount);
    ~CLKLayoutFlipOutside() override = default;

    uint8_t* GetReserves() override { return m_reserves; }

private:
    uint8_t m_reserves[4] = {0, 0, 0, 0};
};
