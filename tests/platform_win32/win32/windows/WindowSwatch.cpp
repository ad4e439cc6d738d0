/*
 * Gives window tests a solid block to look for: its measured size is fixed, while drawing fills
 * whatever rectangle the caller passes in.
 */
#include "WindowSwatch.h"

#include "GP/IGPSurface.h"

WindowSwatch::WindowSwatch(uint32_t colour) : CLQWidgetRect(1), m_brush(colour) {}

bool WindowSwatch::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    *width = 10;
    *height = 10;
    return true;
}

bool WindowSwatch::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*)
{
    surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
    return true;
}
