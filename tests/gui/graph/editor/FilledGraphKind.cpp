/*
 * Supplies the graph tests with a rectangle that paints itself, a matching layer, and the factory
 * that makes them by kind name or wraps an existing rectangle in a serializer. Each object reports
 * the factory name and its own kind through GetObjectId, and Create accepts that same kind text as
 * its name argument.
 */
#include "FilledGraphKind.h"

#include <cstring>
#include <new>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/text/LQText.h"
#include "gui/graph/editor/CGraphLayerRect.h"
#include "gui/graph/editor/CGraphSerializer.h"

namespace {

// A layer of the test kinds, named for graph files.
class FilledGraphLayer final : public CGraphLayerRect
{
public:
    const char* GetObjectId(char*, uint32_t, uint32_t selector) override
    {
        return selector == 1 ? kFilledGraphFactoryName : selector == 2 ? kFilledLayerKind : "";
    }

private:
    ~FilledGraphLayer() override = default;
};

} // namespace

const char* FilledGraphRect::GetObjectId(char*, uint32_t, uint32_t selector)
{
    return selector == 1 ? kFilledGraphFactoryName : selector == 2 ? kFilledRectKind : "";
}

void FilledGraphRect::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr || origin == nullptr)
        return;
    CGPRect bounds;
    GetBounds(&bounds);
    bounds.Offset(origin->x, origin->y);
    const CGPBrush fill(kFilledRectColor);
    // The bounds were shifted by the origin above, so (10,10,20,20) drawn at origin (5,0) fills
    // (15,10,25,20).
    surface->FillRect(bounds.left, bounds.top, bounds.right, bounds.bottom, &fill);
}

FilledGraphFactory::FilledGraphFactory()
{
    SetName(kFilledRectKind);
}

IQXVObject* FilledGraphFactory::Create(const char* name, uintptr_t argument, const char* kind)
{
    if (answerNull || name == nullptr)
        return nullptr;
    // Tested before the names, so for "S" the name only has to be non-null.
    if (kind != nullptr && StrEqualNoCase(kind, "S")) {
        // The argument must carry an IGPGraphObject pointer; the dynamic cast then yields null for
        // a zero argument or another kind of object.
        auto* rect = dynamic_cast<CGraphObjRect*>(reinterpret_cast<IGPGraphObject*>(argument));
        return rect != nullptr ? new (std::nothrow) CGraphSerializeRect(rect) : nullptr;
    }
    if (std::strcmp(name, kFilledRectKind) == 0)
        return static_cast<IGPGraphObject*>(new (std::nothrow) FilledGraphRect);
    if (std::strcmp(name, kFilledLayerKind) == 0)
        return static_cast<IGPGraphObject*>(new (std::nothrow) FilledGraphLayer);
    return nullptr;
}
