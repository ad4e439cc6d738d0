#pragma once

#include <cstdint>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/patterns/IPATFactoryImpl.h"

// The shape factory of a free-drawing graph: its name, read as a decimal number, is the
// code of the shape the creating tool makes at each press:
//   1, 2 freehand stroke   3 line      4 Bezier curve   5 arc        6 pie       7 chord
//   8 rectangle            9 rounded rectangle          10 ellipse   11 polygon  12 cloud
// Any other number, or a missing or non-numeric name, makes nothing. Each shape is made
// with a copy of the factory's pen and brush at that moment: later changes reach the
// shapes made after them.
class CLimnerGraphFactory final : public IPATFactoryImpl
{
public:
    explicit CLimnerGraphFactory(uint32_t initialCount);

    // No name, an empty one or one that reads as 0: the plotter's pointer tool.
    bool IsNameEmpty() override;
    // The shape of the name's code with one reference for the caller; null for other codes.
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override;

    const CGPPen& GetPen() const { return m_pen; }
    void SetPen(const CGPPen& pen) { m_pen = pen; }
    const CGPBrush& GetBrush() const { return m_brush; }
    void SetBrush(const CGPBrush& brush) { m_brush = brush; }

    // The shape of the code, drawing with the pen and brush, with one reference for the
    // caller; null for other codes.
    static IQXVObject* CreateShape(int code, const CGPPen& pen, const CGPBrush& brush);
    // The same in a solid black one-pixel pen with no fill.
    static IQXVObject* CreateShape(int code);

private:
    ~CLimnerGraphFactory() override = default;

    CGPPen m_pen;
    CGPBrush m_brush;
};
