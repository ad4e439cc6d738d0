#include "gui/graph/editor/GraphArrangeCommands.h"

#include <cstddef>

#include "GP/IGPGraphSelection.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCoordinates.h"

namespace {

// The move along one axis that aligns q with r: 1 the near sides, 2 and 7 the centres,
// 3 the far sides; any other mode none.
int32_t AlignDelta(int32_t rNear, int32_t rFar, int32_t qNear, int32_t qFar, uint8_t mode)
{
    switch (mode) {
    case 1:
        return SaturateToInt32(static_cast<int64_t>(rNear) - qNear);
    case 2:
    case 7:
        return SaturateToInt32(static_cast<int64_t>(MidPoint(rNear, rFar)) - MidPoint(qNear, qFar));
    case 3:
        return SaturateToInt32(static_cast<int64_t>(rFar) - qFar);
    default:
        return 0;
    }
}

// note [grid remainder]: a = x - floor(x / step) x step, always 0 .. step - 1, so that
// moving by -a puts x on the grid line at or before it, on both sides of 0. (|x| mod step
// would move a negative x further from the grid.)
int32_t GridRemainder(int32_t x, int32_t step)
{
    const int64_t remainder = static_cast<int64_t>(x) % step;
    return static_cast<int32_t>(remainder < 0 ? remainder + step : remainder);
}

// The normalized bounds of the layer's current object; false without one.
bool CurrentBounds(IGPGraphObject* layer, CGPRect& bounds)
{
    IGPGraphSelection* selection = layer != nullptr ? layer->GetSelection() : nullptr;
    IGPGraphObject* current = selection != nullptr ? selection->GetCurrent() : nullptr;
    if (current == nullptr)
        return false;
    current->GetBounds(&bounds);
    return true;
}

} // namespace

CGraphCommandAlign::CGraphCommandAlign(IGPGraphObject* layer, bool collect, uint8_t horizontal,
                                       uint8_t vertical)
    : CGraphCommandObjParams(layer)
{
    CGPRect reference;
    if (!collect || (horizontal == 0 && vertical == 0) || !CurrentBounds(layer, reference))
        return;
    for (const RefPtr<IGPGraphObject>& object : CollectGraphSelection(layer)) {
        CGPRect bounds;
        object->GetBounds(&bounds);
        const int32_t a = AlignDelta(reference.left, reference.right, bounds.left, bounds.right, horizontal);
        const int32_t b = AlignDelta(reference.top, reference.bottom, bounds.top, bounds.bottom, vertical);
        if (a != 0 || b != 0)
            AddEntry(object.Get(), a, b);
    }
}

void CGraphCommandAlign::DoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(a, b);
}

void CGraphCommandAlign::UndoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(SaturatingNegate(a), SaturatingNegate(b));
}

CGraphCommandAlignToGrid::CGraphCommandAlignToGrid(IGPGraphObject* layer, bool collect, uint8_t mode,
                                                   int32_t stepX, int32_t stepY)
    : CGraphCommandObjParams(layer), m_mode(mode), m_stepX(stepX < 1 ? 1 : stepX),
      m_stepY(stepY < 1 ? 1 : stepY)
{
    if (!collect || mode == kGraphArrangeNone)
        return;
    for (const RefPtr<IGPGraphObject>& object : CollectGraphSelection(layer))
        AddObject(object.Get());
}

void CGraphCommandAlignToGrid::AddObject(IGPGraphObject* object)
{
    if (object == nullptr)
        return;
    CGPRect bounds;
    object->GetBounds(&bounds);
    const int32_t a = m_mode == 1 ? 0 : GridRemainder(bounds.left, m_stepX);
    const int32_t b = m_mode == 0 ? 0 : GridRemainder(bounds.top, m_stepY);
    if (a > 0 || b > 0)
        AddEntry(object, a, b);
}

void CGraphCommandAlignToGrid::DoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(-a, -b);
}

void CGraphCommandAlignToGrid::UndoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(a, b);
}

CGraphCommandSameSize::CGraphCommandSameSize(IGPGraphObject* layer, bool collect, uint8_t mode)
    : CGraphCommandObjParams(layer)
{
    CGPRect reference;
    if (!collect || mode == kGraphArrangeNone || !CurrentBounds(layer, reference))
        return;
    for (const RefPtr<IGPGraphObject>& object : CollectGraphSelection(layer)) {
        CGPRect bounds;
        object->GetBounds(&bounds);
        const int32_t a =
            mode == 1 ? 0 : SaturateToInt32(static_cast<int64_t>(reference.Width()) - bounds.Width());
        const int32_t b =
            mode == 0 ? 0 : SaturateToInt32(static_cast<int64_t>(reference.Height()) - bounds.Height());
        if (a != 0 || b != 0)
            AddEntry(object.Get(), a, b);
    }
}

void CGraphCommandSameSize::DoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Grow(a, b);
}

void CGraphCommandSameSize::UndoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Grow(SaturatingNegate(a), SaturatingNegate(b));
}

// note [spacing]: the packing pass walks the selection in order, keeping P, the place the
// previous object would have if each started where the one before it ends (P.right,
// P.bottom); every object after the first gets the entry that moves it there. The span is
// the first object's bounds united with the last one's as they were. Even spacing then
// shares out what the span holds beyond the objects' sizes: with k entries the gap is
// (span - sizes) / k, and entry i adds (i + 1) gaps, so the objects follow each other from
// the first one's start, equal gaps apart, within their old span.
CGraphCommandSpace::CGraphCommandSpace(IGPGraphObject* layer, bool collect, uint8_t mode)
    : CGraphCommandObjParams(layer)
{
    if (!collect || mode == kGraphArrangeNone)
        return;
    CGPRect span;
    int64_t widths = 0;
    int64_t heights = 0;
    Pack(span, widths, heights);
    const auto count = static_cast<int64_t>(Entries().size());
    if (count == 0)
        return;
    const int64_t gapX = (static_cast<int64_t>(span.Width()) - widths) / count;
    const int64_t gapY = (static_cast<int64_t>(span.Height()) - heights) / count;
    Spread(mode != 1, gapX, mode != 0, gapY);
}

CGraphCommandSpace::CGraphCommandSpace(IGPGraphObject* layer, bool collect, int32_t gapX, int32_t gapY)
    : CGraphCommandObjParams(layer)
{
    if (!collect || (gapX == kNoGap && gapY == kNoGap))
        return;
    CGPRect span;
    int64_t widths = 0;
    int64_t heights = 0;
    Pack(span, widths, heights);
    Spread(gapX != kNoGap, gapX, gapY != kNoGap, gapY);
}

void CGraphCommandSpace::Pack(CGPRect& span, int64_t& widths, int64_t& heights)
{
    const std::vector<RefPtr<IGPGraphObject>> objects = CollectGraphSelection(GetLayer());
    if (objects.empty())
        return;
    CGPRect packed;
    objects.front()->GetBounds(&packed);
    span = packed;
    widths = packed.Width();
    heights = packed.Height();
    CGPRect last = packed;
    for (size_t i = 1; i < objects.size(); ++i) {
        CGPRect bounds;
        objects[i]->GetBounds(&bounds);
        last = bounds;
        widths += bounds.Width();
        heights += bounds.Height();
        AddEntry(objects[i].Get(), SaturateToInt32(static_cast<int64_t>(packed.right) - bounds.left),
                 SaturateToInt32(static_cast<int64_t>(packed.bottom) - bounds.top));
        bounds.MoveTo(packed.right, packed.bottom);
        packed = bounds;
    }
    span.Union(last);
}

void CGraphCommandSpace::Spread(bool useX, int64_t gapX, bool useY, int64_t gapY)
{
    int64_t steps = 1;
    for (Entry& entry : Entries()) {
        entry.a = useX ? SaturateToInt32(entry.a + steps * gapX) : 0;
        entry.b = useY ? SaturateToInt32(entry.b + steps * gapY) : 0;
        ++steps;
    }
}

void CGraphCommandSpace::DoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(a, b);
}

void CGraphCommandSpace::UndoOne(IGPGraphObject* object, int32_t a, int32_t b)
{
    object->Offset(SaturatingNegate(a), SaturatingNegate(b));
}
