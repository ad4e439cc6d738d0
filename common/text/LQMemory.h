#pragma once

#include <cstddef>
#include <cstdint>

// Byte copies, swaps and bit fields. A null pointer makes an operation do nothing (and a
// getter answer 0).
void MemCopy(void* destination, const void* source, size_t n);
void MemSet(void* destination, int value, size_t n);
void SwapChar(uint8_t* a, uint8_t* b);
void SwapShort(uint16_t* a, uint16_t* b);
void SwapInt(uint32_t* a, uint32_t* b);

// (value AND mask) shifted down by the position of the mask's lowest set bit; a mask of
// 0 gives 0.
uint8_t GetBits8(const uint8_t* value, uint8_t mask);
uint16_t GetBits16(const uint16_t* value, uint16_t mask);
uint32_t GetBits32(const uint32_t* value, uint32_t mask);
// Stores the field shifted up to the mask's lowest bit under the mask; a mask of 0
// leaves the value unchanged.
void SetBits8(uint8_t* value, uint8_t mask, uint8_t field);
void SetBits16(uint16_t* value, uint16_t mask, uint16_t field);
void SetBits32(uint32_t* value, uint32_t mask, uint32_t field);

// degrees / 180 x 3.141593 in single precision.
float DegToRadF(float degrees);
// degrees / 180 x 3.1415926535898.
double DegToRad(double degrees);
