#pragma once

#include "CO/ICOAssembler.h"

// The platform's assembler service. Holds nothing: the range-limit table is a constant.
class CQXVAssembler final : public ICOAssembler
{
public:
    void Reserved1(uint32_t) override {}
    void Reserved2(uint32_t) override {}
    void InverseDct8x8(const int16_t* coefficients, uint8_t* samples, const float* quantisation) override;
    void Release() override { delete this; }
};
