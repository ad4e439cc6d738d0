#pragma once

#include <cstdint>

// Processor-specific routines the platform offers the image decoders. Owned by the
// platform; any thread may call InverseDct8x8.
class ICOAssembler
{
public:
    // Reserved operations: no effect.
    virtual void Reserved1(uint32_t value) = 0;
    virtual void Reserved2(uint32_t value) = 0;
    // Dequantises and inverse-transforms one 8x8 block (row-major). coefficients: 64 values,
    // quantisation: 64 factors, samples: 64 bytes written, level-shifted by 128 and clamped
    // to 0..255. All borrowed for the call.
    virtual void InverseDct8x8(const int16_t* coefficients, uint8_t* samples, const float* quantisation) = 0;
    // Destroys the object; only the platform calls it.
    virtual void Release() = 0;

    virtual ~ICOAssembler() = default;
};
