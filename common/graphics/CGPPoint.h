#pragma once

#include <cstdint>

// A point in integer pixels. (-1, -1) is the unset point.
class CGPPoint
{
public:
    CGPPoint() = default;
    CGPPoint(int32_t px, int32_t py) : x(px), y(py) {}

    void Set(int32_t px, int32_t py);
    // Null or the point itself leaves it unchanged.
    void Assign(const CGPPoint* other);
    bool operator==(const CGPPoint& other) const;
    bool operator!=(const CGPPoint& other) const { return !(*this == other); }
    // Saturates at the ends of the 32-bit range.
    void Offset(int32_t dx, int32_t dy);
    bool IsUnset() const { return x == -1 && y == -1; }
    void SetUnset() { Set(-1, -1); }
    bool IsZero() const { return x == 0 && y == 0; }

    int32_t x = 0;
    int32_t y = 0;
};

static_assert(sizeof(CGPPoint) == 8, "points cross library boundaries as two 32-bit values");

// Reads "first,second" into pair[0] and pair[1]; see the definition for the exact rules.
// True only for exactly one comma followed by something. A null pair answers false.
[[nodiscard]] bool ParseIntPair(const char* text, int32_t* pair);
// The point becomes (0, 0), then ParseIntPair reads it.
[[nodiscard]] bool ParsePoint(const char* text, CGPPoint& point);
