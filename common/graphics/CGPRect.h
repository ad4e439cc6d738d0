#pragma once

#include <cstdint>
#include <cstdlib>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"

// A rectangle in integer pixels: left, top, right, bottom. Right and bottom are outside
// the rectangle for point tests unless a test says otherwise. All four 0 is the null
// rectangle, which several operations treat as no rectangle at all.
//
// Arithmetic never overflows: results beyond the 32-bit range stick at its ends.
class CGPRect
{
public:
    enum class Order : uint8_t
    {
        AsGiven,
        Normalize
    };
    enum class Axis : uint8_t
    {
        Horizontal,
        Vertical
    };
    enum class Edges : uint8_t
    {
        Exclusive,
        Inclusive
    };

    CGPRect() = default;
    CGPRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    // Null gives the null rectangle.
    explicit CGPRect(const CGPRect* other);

    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { *this = CGPRect(l, t, r, b); }
    // Normalize swaps left/right when right < left and top/bottom when bottom < top.
    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b, Order order);
    void SetEmpty() { Set(0, 0, 0, 0); }
    // Null or the rectangle itself leaves it unchanged.
    void Assign(const CGPRect* other);

    bool operator==(const CGPRect& other) const;
    bool operator!=(const CGPRect& other) const { return !(*this == other); }

    // Absolute differences; a difference beyond the 32-bit range answers its maximum.
    // Inline with MoveTo: every widget's pass asks them.
    int32_t Width() const { return ClampToCoord(std::abs(static_cast<int64_t>(right) - left)); }
    int32_t Height() const { return ClampToCoord(std::abs(static_cast<int64_t>(bottom) - top)); }
    // (left + right + bias) / 2 and (top + bottom + bias) / 2, truncated toward zero.
    int32_t CenterX(int32_t bias) const;
    int32_t CenterY(int32_t bias) const;

    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool IsEmpty() const { return left == right || top == bottom; }
    bool IsEmptyAxis(Axis axis) const;
    bool IsInverted() const { return right < left || bottom < top; }

    // Each negative coordinate becomes its absolute value.
    void Abs();
    void Normalize();
    // Swaps the axes: left with top, right with bottom.
    void Transpose();
    // Inline: drags and seat walks move a rectangle at every step.
    void Offset(int32_t dx, int32_t dy)
    {
        Set(AddCoord(left, dx), AddCoord(top, dy), AddCoord(right, dx), AddCoord(bottom, dy));
    }
    // Moves the top-left corner, keeping the signed extents.
    void MoveTo(int32_t x, int32_t y)
    {
        const int32_t r = AddCoord(x, static_cast<int64_t>(right) - left);
        const int32_t b = AddCoord(y, static_cast<int64_t>(bottom) - top);
        left = x;
        top = y;
        right = r;
        bottom = b;
    }
    // Inflate grows outwards by each edge width (left -= l, right += r ...); Deflate
    // moves the sides inwards by the same amounts.
    void Inflate(const CGPEdge& edge);
    void Deflate(const CGPEdge& edge);
    void InflateXY(int32_t dx, int32_t dy);
    void DeflateXY(int32_t dx, int32_t dy);
    void InflateSides(int32_t l, int32_t t, int32_t r, int32_t b);
    void DeflateSides(int32_t l, int32_t t, int32_t r, int32_t b);
    // x becomes (x - cx) * fx + cx and y (y - cy) * fy + cy in single precision,
    // truncated toward zero.
    void Scale(float fx, float fy, int32_t cx, int32_t cy);

    // The overlap, edges inclusive: touching rectangles give an empty, non-null
    // rectangle; rectangles apart give the null rectangle.
    void Intersect(const CGPRect& other);
    void IntersectWith(int32_t l, int32_t t, int32_t r, int32_t b);
    // The test of Intersect: touching counts.
    bool Overlaps(const CGPRect& other) const;
    bool OverlapsCoords(int32_t l, int32_t t, int32_t r, int32_t b) const;
    // The other lies wholly inside, edges included.
    bool Contains(const CGPRect& other) const;
    bool PtInRect(int32_t x, int32_t y, Edges edges) const;

    // A null rectangle becomes a copy of the other; otherwise grows to include it.
    void Union(const CGPRect& other);
    // Minimum and maximum without the null test.
    void UnionNoCheck(const CGPRect& other);
    // A null rectangle becomes the point itself.
    void UnionPoint(const CGPPoint& point);
    // UnionPoint for each point in order, the null test made again for every point.
    void UnionPoints(const CGPPoint* points, int count);

    // Angles are radians counter-clockwise from the positive x axis, y growing
    // downwards; see note [ellipse angles].
    float GetEllipseAngle(const CGPPoint& point) const;
    CGPPoint GetEllipsePoint(float angle) const;
    CGPPoint GetEllipsePointToward(const CGPPoint& point) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

static_assert(sizeof(CGPRect) == 16, "rectangles cross library boundaries as four 32-bit values");

bool IsRectNull(const CGPRect& rect);
// Reads "left,top,right,bottom" (at most 127 characters) into a zeroed rectangle; true
// only for exactly four comma-separated numbers. On false the numbers read so far stay.
[[nodiscard]] bool ParseRect(const char* text, CGPRect& rect);
// One decimal integer into coordinate 0 left, 1 top, 2 right or 3 bottom; any other
// index does nothing.
void SetRectCoordFromText(int index, CGPRect& rect, const char* text);
