/*
 * Keeps stacks of pushed origins and zooms beside their running sum and product, so mapping a
 * point never walks a stack. A push changes the running value only after the pair is on its stack,
 * and a pop applies the opposite step with the pair it takes off. The scale centre lies outside
 * the stacks: setting it affects later mappings at once, and no pop brings the old one back.
 */
#include "platform_win32/surface/CGPSurfaceMapping.h"

#include <algorithm>

#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPCoord.h"

namespace {

// The coordinate itself is stored in the pointer's bits, so the result must never be dereferenced.
// Going through intptr_t keeps the sign of negative values on the way in and out.
void* PackX(int x)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(x));
}
uintptr_t PackY(int y)
{
    return static_cast<uintptr_t>(static_cast<intptr_t>(y));
}
int UnpackX(void* x)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(x));
}
int UnpackY(uintptr_t y)
{
    return static_cast<int>(static_cast<intptr_t>(y));
}

// Pops the top pair; false when the stack is empty. The object slot alone cannot tell,
// since a pushed x of 0 reads as a null object.
bool PopPair(CCallbackStack& stack, int* x, int* y)
{
    CCallbackStack::Position position = nullptr;
    uintptr_t value = 0;
    void* object = stack.GetFirst(&position, &value);
    // The position, preset to null, is what tells an empty stack from a pushed (0, 0).
    if (position == nullptr)
        return false;
    stack.Pop(nullptr);
    *x = UnpackX(object);
    *y = UnpackY(value);
    return true;
}

int32_t MapCoord(int32_t value, float scale, int32_t centre, int32_t origin)
{
    // Subtracted in 64 bits, since two 32-bit coordinates can lie further apart than an int holds.
    float distance = static_cast<float>(static_cast<int64_t>(value) - centre);
    // The origin is added after scaling and so is not scaled itself: value 10, scale 1.5, centre 4
    // and origin 3 give 6 * 1.5 + 4 + 3 = 16.
    float mapped = distance * scale + static_cast<float>(centre) + static_cast<float>(origin);
    return ClampToCoord(static_cast<double>(mapped));
}

} // namespace

CGPSurfaceMapping::CGPSurfaceMapping() : m_origins(nullptr), m_zooms(nullptr) {}

void CGPSurfaceMapping::PushOrigin(int dx, int dy)
{
    if (!m_origins.Push(PackX(dx), PackY(dy)))
        return;
    m_originX = AddCoord(m_originX, dx);
    m_originY = AddCoord(m_originY, dy);
}

void CGPSurfaceMapping::PopOrigin()
{
    int dx = 0;
    int dy = 0;
    if (!PopPair(m_origins, &dx, &dy))
        return;
    // Widened before the sign change, because negating the smallest int would overflow.
    m_originX = AddCoord(m_originX, -static_cast<int64_t>(dx));
    m_originY = AddCoord(m_originY, -static_cast<int64_t>(dy));
}

void CGPSurfaceMapping::GetScaleCentre(int* x, int* y) const
{
    if (x != nullptr)
        *x = m_centreX;
    if (y != nullptr)
        *y = m_centreY;
}

void CGPSurfaceMapping::SetScaleCentre(int x, int y)
{
    m_centreX = x;
    m_centreY = y;
}

void CGPSurfaceMapping::PushZoom(int xPercent, int yPercent)
{
    int x = std::clamp(xPercent, kMinZoomPercent, kMaxZoomPercent);
    int y = std::clamp(yPercent, kMinZoomPercent, kMaxZoomPercent);
    // The clamped values are pushed, not the ones passed in, so PopZoom divides by the factor
    // applied here. The lower limit of 1 percent also keeps that divisor from being zero.
    if (!m_zooms.Push(PackX(x), PackY(y)))
        return;
    m_scaleX *= static_cast<float>(x) / 100.0f;
    m_scaleY *= static_cast<float>(y) / 100.0f;
}

void CGPSurfaceMapping::PopZoom()
{
    int x = 0;
    int y = 0;
    if (!PopPair(m_zooms, &x, &y))
        return;
    m_scaleX /= static_cast<float>(x) / 100.0f;
    m_scaleY /= static_cast<float>(y) / 100.0f;
}

CGPPoint CGPSurfaceMapping::MapScaled(int x, int y) const
{
    return CGPPoint(MapCoord(x, m_scaleX, m_centreX, m_originX), MapCoord(y, m_scaleY, m_centreY, m_originY));
}

// Map adds the origin exactly to coordinates within 2^22 of 0 (AddsExactly), a range that
// holds between two corners once it holds for both.
bool CGPSurfaceMapping::UnmapMoved(const CGPRect& device, CGPRect* out) const
{
    constexpr int64_t kExact = int64_t{1} << 22;
    // The 0 stands in for the point, so only the centre and origin are tested here; the corners
    // follow below.
    if (!IsUnscaled() || !AddsExactly(0, m_centreX, m_originX) || !AddsExactly(0, m_centreY, m_originY))
        return false;
    const int64_t left = int64_t{device.left} - m_originX;
    const int64_t top = int64_t{device.top} - m_originY;
    const int64_t right = int64_t{device.right} - m_originX;
    const int64_t bottom = int64_t{device.bottom} - m_originY;
    // Right and bottom are exclusive, so the last point inside is one less: device 100 to 200 with
    // origin 30 gives 70 to 170, and 70 and 169 are tested. Passing also makes the narrowing casts
    // below lossless.
    for (int64_t value : {left, top, right - 1, bottom - 1})
        if (value < -kExact || value > kExact)
            return false;
    out->Set(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
             static_cast<int32_t>(bottom));
    return true;
}

int CGPSurfaceMapping::ScaleWidth(int width) const
{
    // The fraction is cut off, not rounded: width 3 at scale 1.5 gives 4.5 and so 4.
    return ClampToCoord(static_cast<double>(static_cast<float>(width) * m_scaleX));
}

int CGPSurfaceMapping::ScaleHeight(int height) const
{
    return ClampToCoord(static_cast<double>(static_cast<float>(height) * m_scaleY));
}

CGPRect CGPSurfaceMapping::MapRect(const CGPRect& rect) const
{
    CGPRect mapped(rect);
    mapped.Scale(m_scaleX, m_scaleY, m_centreX, m_centreY);
    mapped.Offset(m_originX, m_originY);
    return mapped;
}

bool CGPSurfaceMapping::ScaleRegion(const CGPRectList& region, CGPRectList& out) const
{
    if (!out.CopyExactly(region))
        return false;
    // Scaling works in place on the copy, so the source region keeps its coordinates.
    out.Scale(m_scaleX, m_scaleY, m_centreX, m_centreY);
    return true;
}
