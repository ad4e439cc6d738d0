/*
 * Turns a shape code into a new shape that carries a given pen and brush. Create reads the code
 * from its name argument and adds the factory's current pen and brush; the static CreateShape
 * calls look the code up in a table of makers, one template instance per entry. A code without a
 * maker and a failed allocation both give null.
 */
#include "gui/graph/shapes/CLimnerGraphFactory.h"

#include <new>

#include "common/text/LQText.h"
#include "gui/graph/shapes/CLimnerObjBezier.h"
#include "gui/graph/shapes/CLimnerObjLine.h"
#include "gui/graph/shapes/CLimnerObjPolygon.h"
#include "gui/graph/shapes/CLimnerObjPolyline.h"
#include "gui/graph/shapes/CLimnerObjRectShapes.h"
#include "gui/graph/shapes/CLimnerObjSweeps.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

namespace {

// Every instance has the same signature, which lets one table hold makers for unrelated shape
// classes.
template <typename Shape> IGPGraphObject* NewLimnerShape(const CGPPen& pen, const CGPBrush& brush)
{
    Shape* shape = new (std::nothrow) Shape();
    if (shape != nullptr)
        shape->SetShapeStyle(pen, brush);
    return shape;
}

using LimnerShapeMaker = IGPGraphObject* (*)(const CGPPen& pen, const CGPBrush& brush);

// Index: the shape code.
constexpr LimnerShapeMaker kLimnerShapeMakers[] = {
    nullptr,
    &NewLimnerShape<CLimnerObjPolyline>,
    &NewLimnerShape<CLimnerObjPolyline>,
    &NewLimnerShape<CLimnerObjLine>,
    &NewLimnerShape<CLimnerObjBezier>,
    &NewLimnerShape<CLimnerObjArc>,
    &NewLimnerShape<CLimnerObjPie>,
    &NewLimnerShape<CLimnerObjChord>,
    &NewLimnerShape<CLimnerObjRect>,
    &NewLimnerShape<CLimnerObjRoundRect>,
    &NewLimnerShape<CLimnerObjEllipse>,
    &NewLimnerShape<CLimnerObjPolygon>,
    &NewLimnerShape<CLimnerObjCloud>,
};

// Taken from the table, so a maker added at the end widens the range check by itself: 13 entries
// make 12 the highest code.
constexpr int kLimnerShapeCodeCount =
    static_cast<int>(sizeof kLimnerShapeMakers / sizeof kLimnerShapeMakers[0]);

} // namespace

CLimnerGraphFactory::CLimnerGraphFactory(uint32_t initialCount) : IPATFactoryImpl(initialCount)
{
    m_pen.Set(1, 1, 0, 0);
    // Both colours start opaque black.
    m_brush.SetKind(0);
}

bool CLimnerGraphFactory::IsNameEmpty()
{
    // Looks at the factory's own name, whereas Create reads the name it is passed.
    const char* name = GetName();
    return name == nullptr || *name == '\0' || StrToInt(name, 0) == 0;
}

IQXVObject* CLimnerGraphFactory::Create(const char* name, uintptr_t, const char*)
{
    // A missing name is read as "0", which has no maker, so the answer is null.
    return CreateShape(StrToInt(name != nullptr ? name : "0", 0), m_pen, m_brush);
}

IQXVObject* CLimnerGraphFactory::CreateShape(int code, const CGPPen& pen, const CGPBrush& brush)
{
    // The range check must come before the table is indexed, as the code comes from free text.
    if (code <= 0 || code >= kLimnerShapeCodeCount || kLimnerShapeMakers[code] == nullptr)
        return nullptr;
    return kLimnerShapeMakers[code](pen, brush);
}

IQXVObject* CLimnerGraphFactory::CreateShape(int code)
{
    const CLimnerShapeStyle plain;
    return CreateShape(code, plain.GetShapePen(), plain.GetShapeBrush());
}
