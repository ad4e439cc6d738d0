/*
 * Gives tests a painter whose work is easy to observe: one Draw becomes one FillRect with the
 * painter's own brush and raises a public counter. Lookup by any name or index leads back to the
 * same object, so one instance can answer for a whole family of requests.
 */
#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/CLQObjectImpl.h"

// A background painter (the test's, not counted) that fills its rectangle with a solid
// brush, opaque black unless given another colour, and counts its draws.
class FillPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    explicit FillPainter(uint32_t color = 0xFF000000) : m_brush(color) {}

    void AddRef() override {}
    // The answer stays 1 however often it is called, so no caller sees the count reach 0.
    int Release() override { return 1; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "background"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*) override
    {
        ++draws;
        // Both pointers must be valid here. The brush is lent from this object, so it lives only
        // as long as the painter.
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return true; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    int draws = 0;

private:
    CGPBrush m_brush;
};
