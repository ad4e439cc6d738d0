/*
 * Fills its own area with one solid brush when drawn and reports a constant content size, so a
 * benchmark that seats it pays for little beyond the toolkit around it.
 */
#pragma once

#include <cstdint>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// A leaf of the toolkit benchmarks: fills its rectangle; measures the size it was made with.
class BenchFace final : public CLQWidgetRect
{
public:
    explicit BenchFace(int32_t width = 10, int32_t height = 10)
        : CLQWidgetRect(1), m_brush(0xFF4080C0), m_width(width), m_height(height)
    {
    }

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    // Private, so the widget cannot live on the stack or be deleted from outside; it has to be
    // made with new and let go through its reference count.
    ~BenchFace() override = default;

    CGPBrush m_brush;
    int32_t m_width;
    int32_t m_height;
};
