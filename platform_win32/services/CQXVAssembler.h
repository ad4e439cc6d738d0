#pragma once

#include <cstdint>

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

// The first pass of InverseDct8x8 (see note [inverse DCT]): coefficient x factor x 2 /
// the divisor of the column (0..7), each step in single precision, truncated toward
// zero and saturated to 16 bits; NaN gives 0.
int16_t DequantiseCoefficient(int16_t coefficient, float factor, int column);
// InverseDct8x8 one value at a time: what the packed form gives on every processor, and what
// it is checked against.
void InverseDct8x8Portable(const int16_t* coefficients, uint8_t* samples, const float* quantisation);
