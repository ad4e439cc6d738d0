/*
 * Does rectangle arithmetic on four integer sides, widening to 64 bits and clamping on the way
 * back. The edge and XY forms of growing and shrinking end in the two Sides methods, intersection
 * asks OverlapsCoords first, and the unions share UnionNoCheck once the null case is settled. The
 * ellipse methods convert between a point, an angle and a place on the curve in floats. The
 * overlap and point tests expect left <= right and top <= bottom, which Normalize establishes.
 */
#include "common/graphics/CGPRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/graphics/CGPEdge.h"
#include "common/graphics/GPCoord.h"
#include "common/text/LQMemory.h"
#include "common/text/LQText.h"

// note [ellipse angles]
// The ellipse is the one inscribed in the rectangle: centre ((left + right) / 2,
// (top + bottom) / 2), axes |right - left| and |bottom - top|, all in single precision.
// An angle is the parametric angle of the ellipse, counter-clockwise from the positive
// x axis with y growing downwards, so the top of the ellipse is pi/2. A point straight
// above or on the centre answers pi/2 and straight below 3pi/2; otherwise the angle is
// -atan(w * dy / (h * dx)), plus pi on the left half, which keeps every answer within
// -pi/2 .. 3pi/2. Degrees become radians as degrees / 180 * 3.141593 (DegToRadF).

namespace {

float EllipseCentre(int32_t a, int32_t b)
{
    // The sum is taken in 64 bits because two large sides overflow 32. Halving after the
    // conversion keeps the half pixel: sides 0 and 5 give 2.5.
    return static_cast<float>(static_cast<int64_t>(a) + b) * 0.5f;
}

float EllipseAxis(int32_t a, int32_t b)
{
    return static_cast<float>(std::abs(static_cast<int64_t>(b) - a));
}

int32_t AbsCoord(int32_t value)
{
    // The lowest 32-bit value has no positive 32-bit counterpart, so the absolute value is taken
    // in 64 bits and then clamped to 2147483647.
    return ClampToCoord(std::abs(static_cast<int64_t>(value)));
}

int32_t ScaleCoord(int32_t value, float factor, int32_t centre)
{
    // With value 10, factor 1.5 and centre 4 the distance 6 becomes 9 and the result 13. Floats
    // hold whole numbers exactly only up to 16777216, so larger coordinates may shift slightly
    // even with factor 1.
    float distance = static_cast<float>(static_cast<int64_t>(value) - centre);
    float scaled = distance * factor + static_cast<float>(centre);
    return ClampToCoord(static_cast<double>(scaled));
}

} // namespace

CGPRect::CGPRect(const CGPRect* other)
{
    Assign(other);
}

void CGPRect::SetRect(int32_t l, int32_t t, int32_t r, int32_t b, Order order)
{
    Set(l, t, r, b);
    if (order == Order::Normalize)
        Normalize();
}

void CGPRect::Assign(const CGPRect* other)
{
    if (other != nullptr && other != this)
        *this = *other;
}

bool CGPRect::operator==(const CGPRect& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

int32_t CGPRect::CenterX(int32_t bias) const
{
    // The bias picks the rounding of odd sums: sides 0 and 5 give 2 with bias 0 and 3 with bias 1.
    return ClampToCoord((static_cast<int64_t>(left) + right + bias) / 2);
}

int32_t CGPRect::CenterY(int32_t bias) const
{
    return ClampToCoord((static_cast<int64_t>(top) + bottom + bias) / 2);
}

bool CGPRect::IsEmptyAxis(Axis axis) const
{
    return axis == Axis::Horizontal ? left == right : top == bottom;
}

void CGPRect::Abs()
{
    // The order of the sides is not restored: left -10 and right 5 become 10 and 5, an inverted
    // rectangle.
    Set(AbsCoord(left), AbsCoord(top), AbsCoord(right), AbsCoord(bottom));
}

void CGPRect::Normalize()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void CGPRect::Transpose()
{
    std::swap(left, top);
    std::swap(right, bottom);
}

void CGPRect::Inflate(const CGPEdge& edge)
{
    InflateSides(edge.left, edge.top, edge.right, edge.bottom);
}

void CGPRect::Deflate(const CGPEdge& edge)
{
    DeflateSides(edge.left, edge.top, edge.right, edge.bottom);
}

void CGPRect::InflateXY(int32_t dx, int32_t dy)
{
    InflateSides(dx, dy, dx, dy);
}

void CGPRect::DeflateXY(int32_t dx, int32_t dy)
{
    DeflateSides(dx, dy, dx, dy);
}

void CGPRect::InflateSides(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // Left and top are negated in 64 bits, since negating the lowest 32-bit value would overflow.
    Set(AddCoord(left, -static_cast<int64_t>(l)), AddCoord(top, -static_cast<int64_t>(t)), AddCoord(right, r),
        AddCoord(bottom, b));
}

// Nothing stops the sides from crossing: 0..4 deflated by 3 on both sides becomes 3..1.
void CGPRect::DeflateSides(int32_t l, int32_t t, int32_t r, int32_t b)
{
    Set(AddCoord(left, l), AddCoord(top, t), AddCoord(right, -static_cast<int64_t>(r)),
        AddCoord(bottom, -static_cast<int64_t>(b)));
}

void CGPRect::Scale(float fx, float fy, int32_t cx, int32_t cy)
{
    Set(ScaleCoord(left, fx, cx), ScaleCoord(top, fy, cy), ScaleCoord(right, fx, cx),
        ScaleCoord(bottom, fy, cy));
}

void CGPRect::Intersect(const CGPRect& other)
{
    IntersectWith(other.left, other.top, other.right, other.bottom);
}

void CGPRect::IntersectWith(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // Without this test, rectangles apart would come out inverted: 0..10 and 20..30 would give
    // left 20 and right 10.
    if (!OverlapsCoords(l, t, r, b)) {
        SetEmpty();
        return;
    }
    Set(std::max(left, l), std::max(top, t), std::min(right, r), std::min(bottom, b));
}

bool CGPRect::Overlaps(const CGPRect& other) const
{
    return OverlapsCoords(other.left, other.top, other.right, other.bottom);
}

bool CGPRect::OverlapsCoords(int32_t l, int32_t t, int32_t r, int32_t b) const
{
    return r >= left && right >= l && b >= top && bottom >= t;
}

bool CGPRect::Contains(const CGPRect& other) const
{
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
}

bool CGPRect::PtInRect(int32_t x, int32_t y, Edges edges) const
{
    if (edges == Edges::Inclusive)
        return left <= x && x <= right && top <= y && y <= bottom;
    // Leaving out right and bottom means that neighbours sharing a side never both claim a point:
    // x = 10 belongs to 10..20 and not to 0..10. An empty rectangle therefore holds no point.
    return left <= x && x < right && top <= y && y < bottom;
}

void CGPRect::Union(const CGPRect& other)
{
    // Only this rectangle is tested for null. A null other still takes part as the origin, so
    // 5..10 joined with it becomes 0..10.
    if (IsNull())
        *this = other;
    else
        UnionNoCheck(other);
}

void CGPRect::UnionNoCheck(const CGPRect& other)
{
    Set(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom));
}

void CGPRect::UnionPoint(const CGPPoint& point)
{
    // A point is a rectangle of zero extent. Adding (0, 0) to a null rectangle leaves it null, so
    // the next point replaces it.
    CGPRect single(point.x, point.y, point.x, point.y);
    if (IsNull())
        *this = single;
    else
        UnionNoCheck(single);
}

void CGPRect::UnionPoints(const CGPPoint* points, int count)
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        UnionPoint(points[i]);
}

float CGPRect::GetEllipseAngle(const CGPPoint& point) const
{
    float dx = static_cast<float>(point.x) - EllipseCentre(left, right);
    float dy = static_cast<float>(point.y) - EllipseCentre(top, bottom);
    // Settled first because the slope below divides by dx. It also comes before the flat test, so
    // a zero-width rectangle still answers a quarter or three-quarter turn here.
    if (dx == 0.0f)
        return DegToRadF(dy <= 0.0f ? 90.0f : 270.0f);
    float w = EllipseAxis(left, right);
    float h = EllipseAxis(top, bottom);
    if (w == 0.0f || h == 0.0f)
        return 0.0f;
    // Weighting by the axes turns the ellipse into a circle. For the rectangle 0,0,20,10 and the
    // point (20, 0), dx is 10 and dy is -5, so the slope is -100 / 100 = -1 and the answer is
    // pi/4.
    float slope = (w * dy) / (h * dx);
    float turn = std::atan(slope);
    // The arctangent covers only the right half. The point (0, 0) in the same rectangle has slope
    // 1, and pi - pi/4 gives 3pi/4.
    return dx > 0.0f ? -turn : DegToRadF(180.0f) - turn;
}

CGPPoint CGPRect::GetEllipsePoint(float angle) const
{
    auto cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    auto sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    float x = EllipseCentre(left, right) + cosine * EllipseAxis(left, right) * 0.5f;
    // The sine is subtracted because y grows downwards, and 0.5 makes a radius of the axis. In
    // 0,0,20,10 the angle pi/4 gives about (17.07, 1.46), stored as (17, 1).
    float y = EllipseCentre(top, bottom) - sine * EllipseAxis(top, bottom) * 0.5f;
    return CGPPoint(ClampToCoord(static_cast<double>(x)), ClampToCoord(static_cast<double>(y)));
}

CGPPoint CGPRect::GetEllipsePointToward(const CGPPoint& point) const
{
    // A flat rectangle always uses angle 0, which lands on the larger x side at the vertical
    // centre, whatever the point.
    bool flat = left == right || top == bottom;
    return GetEllipsePoint(flat ? 0.0f : GetEllipseAngle(point));
}

bool IsRectNull(const CGPRect& rect)
{
    return rect.IsNull();
}

// Each number that ends at a comma goes to the next coordinate; the text after the third
// comma is bottom. "1,2,3" and "1,2,3,4," are both refused.
bool ParseRect(const char* text, CGPRect& rect)
{
    rect.SetEmpty();
    if (text == nullptr)
        return false;
    char buffer[128] = {};
    StrNCopy(text, 127, buffer);

    int32_t* coords[4] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    int read = 0;
    char* piece = buffer;
    for (char* at = buffer; *at != '\0'; ++at) {
        if (*at != ',')
            continue;
        // The fourth comma has already filled bottom, so a fifth would index past the table.
        if (read == 4)
            return false;
        *at = '\0';
        *coords[read++] = StrToInt(piece, 0);
        piece = at + 1;
    }
    if (read != 3 || *piece == '\0')
        return false;
    rect.bottom = StrToInt(piece, 0);
    return true;
}

// The other three sides stay and no order is enforced, so setting one side can leave the rectangle
// inverted.
void SetRectCoordFromText(int index, CGPRect& rect, const char* text)
{
    switch (index) {
    case 0:
        rect.left = StrToInt(text, 0);
        break;
    case 1:
        rect.top = StrToInt(text, 0);
        break;
    case 2:
        rect.right = StrToInt(text, 0);
        break;
    case 3:
        rect.bottom = StrToInt(text, 0);
        break;
    default:
        break;
    }
}
