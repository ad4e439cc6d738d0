#pragma once

#include <cstdint>

#include "GP/IGPPainterProvider.h"

struct PainterContext;

// A painter: draws one kind of widget onto a surface. Painters are not counted (AddRef,
// Release and Destroy do nothing, Clone answers null) and live until the process ends,
// so widgets and providers may keep them in counted slots. Each painter kind adds an
// interface of its own over this one, whose first operation answers its kind number.
// Every argument is borrowed for the call; used on the user-interface thread only.
class IGPPainter : public IGPPainterProvider
{
public:
    // The registered type name; "" by default.
    virtual const char* GetTypeName() = 0;
    // Lets the painter adjust the font of a child item before the owner draws it.
    virtual void PrepareChild(IGPWidget* owner, CGPFont* font, void* item) = 0;
    // Kept for the order of the operations: every painter answers false and nobody calls it.
    virtual bool ReservedQuery(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e) = 0;
    // Draws into the rectangle.
    virtual void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) = 0;
    // The preferred size of the painted content; both values untouched by default.
    virtual void Measure(IGPSurface* surface, int* width, int* height, PainterContext* context) = 0;
    // Shrinks the rectangle in place to the area left for content.
    virtual void AdjustContentRect(IGPSurface* surface, IGPWidget* widget, CGPRect* rect, int index,
                                   PainterContext* context) = 0;
    // By default true when left <= x < right and top <= y < bottom.
    virtual bool HitTest(IGPWidget* widget, const CGPRect* rect, int x, int y) = 0;
    // True when the painter covers its whole rectangle, so nothing behind needs drawing.
    virtual bool IsOpaque(IGPWidget* widget) = 0;
    // The painter's arrange-adjuster part, borrowed; null by default.
    virtual IGPArrangeAdjuster* GetArrangeAdjuster() = 0;

protected:
    ~IGPPainter() = default;
};
