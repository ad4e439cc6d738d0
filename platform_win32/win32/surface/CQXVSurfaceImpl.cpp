/*
 * Keeps the nested colour-inversion and grey settings on two stacks and turns paths and shapes
 * into rectangle lists through GDI regions on the current device context. Begin pushes and End
 * pops, so calls must be paired; the getters read the innermost value without popping it.
 */
#include "platform_win32/win32/surface/CQXVSurfaceImpl.h"

#include "common/graphics/CGPRectList.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/gdi/GdiPaths.h"
#include "platform_win32/win32/gdi/GdiRegions.h"

// A stack node that cannot be made leaves the bracket unpushed; its End then pops the
// enclosing value, which is the best left to do without memory.
void CQXVSurfaceImpl::BeginInvertColor(int mask)
{
    (void)m_inversions.Push(nullptr, static_cast<uint32_t>(mask));
}

void CQXVSurfaceImpl::EndInvertColor()
{
    m_inversions.Pop(nullptr);
}

// Percent 50 with effect 2 is stored as 50 * 256 + 2 = 12802, so both travel as one stack value.
void CQXVSurfaceImpl::BeginGray(uint8_t percent, uint8_t effect)
{
    (void)m_grays.Push(nullptr, static_cast<uint32_t>(percent) << 8 | effect);
}

void CQXVSurfaceImpl::EndGray()
{
    m_grays.Pop(nullptr);
}

bool CQXVSurfaceImpl::ReadTop(const CCallbackStack& stack, uint32_t* value)
{
    // An empty stack leaves the position null, which tells "nothing pushed" from a pushed 0.
    CCallbackStack::Position position = nullptr;
    uintptr_t top = 0;
    stack.GetFirst(&position, &top);
    if (position == nullptr || value == nullptr)
        return false;
    *value = static_cast<uint32_t>(top);
    return true;
}

bool CQXVSurfaceImpl::GetInvertMask(uint32_t* mask) const
{
    return ReadTop(m_inversions, mask);
}

bool CQXVSurfaceImpl::GetGray(uint32_t* value) const
{
    return ReadTop(m_grays, value);
}

void CQXVSurfaceImpl::PathToRegion(const CGPPath* path, CGPRectList* out)
{
    if (m_dc == nullptr || out == nullptr || !BuildGdiPath(m_dc, path, nullptr))
        return;
    // The leading :: picks the GDI function, which consumes the path just built; without it the
    // name would mean this method.
    GdiRegion region(CountMade(::PathToRegion(m_dc)));
    if (region)
        (void)GdiRegionToRectList(region.Get(), out);
}

void CQXVSurfaceImpl::ShapeToRegion(const CGPShape* shape, CGPRectList* out)
{
    if (m_dc == nullptr || out == nullptr)
        return;
    GdiRegion region = ShapeToGdiRegion(m_dc, shape, nullptr);
    if (region)
        (void)GdiRegionToRectList(region.Get(), out);
}

int CQXVSurfaceImpl::GetDpi(bool horizontal)
{
    CQXVPlatformWin32* platform = GetPlatformObject();
    return platform != nullptr ? platform->GetDpi(horizontal) : 0;
}
