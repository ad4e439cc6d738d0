#pragma once

#include <cstdint>

#include "GP/IGPWidgetBeginnings.h"
#include "common/containers/CObjectStack.h"

// The beginnings every arrange context carries: two stacks of work that layouts leave
// during a pass; each object is held with one reference while it is stacked, and whatever
// is left is released with the beginnings.
class CWidgetTempBeginnings final : public IGPWidgetBeginnings
{
public:
    void Add(uint8_t index, IGPWidgetBeginning* object) override;
    void RunOne(uint8_t index) override;

private:
    CObjectStack m_stacks[2];
};
