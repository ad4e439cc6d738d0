#include "gui/painting/surface/GPShadeRuns.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "GP/IGPSurface.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"

namespace {

// The pixels of one row of a run, x from first up to last (outside), through the pixel calls.
void ShadeByCalls(IGPSurface& surface, int32_t y, int32_t first, int32_t last, const uint8_t* factors)
{
    for (int32_t x = first; x < last; ++x)
        surface.SetPixel(x, y, ShadeColor(surface.GetPixel(x, y), factors));
}

// One row of a run split once at the bounds of the pixels in memory, so that its pixel calls
// keep their order.
void ShadeRow(IGPSurface& surface, const GPDirectPixels& direct, int32_t y, int32_t first, int32_t last,
              const uint8_t* factors)
{
    if (y < direct.bounds.top || y >= direct.bounds.bottom) {
        ShadeByCalls(surface, y, first, last, factors);
        return;
    }
    const int32_t from = std::clamp(direct.bounds.left, first, last);
    const int32_t to = std::clamp(direct.bounds.right, from, last);
    ShadeByCalls(surface, y, first, from, factors);
    uint32_t* pixel = direct.At(from, y);
    for (int32_t x = from; x < to; ++x, ++pixel)
        *pixel = GPDirectPixels::PixelOf(ShadeColor(GPDirectPixels::ColorOf(*pixel), factors));
    ShadeByCalls(surface, y, to, last, factors);
}

// A run wholly inside the pixels in memory is shaded there row by row; else each row is
// split at the bounds.
void ShadeRunInMemory(IGPSurface& surface, const GPDirectPixels& direct, const GPShadeRun& run)
{
    const CGPRect& r = run.rect;
    const CGPRect& b = direct.bounds;
    if (r.left < r.right && r.top < r.bottom && r.left >= b.left && r.right <= b.right && r.top >= b.top &&
        r.bottom <= b.bottom) {
        const int32_t width = r.right - r.left;
        uint32_t* row = direct.At(r.left, r.top);
        for (int32_t y = r.top; y < r.bottom; ++y, row += direct.stride)
            for (uint32_t* pixel = row; pixel != row + width; ++pixel)
                *pixel = GPDirectPixels::PixelOf(ShadeColor(GPDirectPixels::ColorOf(*pixel), run.factors));
        return;
    }
    for (int32_t y = r.top; y < r.bottom; ++y)
        ShadeRow(surface, direct, y, r.left, std::max(r.left, r.right), run.factors);
}

// Where a class of surface keeps its two optional parts: the offsets of the parts from the
// start of the whole object, which are the same for every object of that class. A cross
// cast walks the class tree, one that fails all of it, at each shadow drawn; the class is
// read from the surface instead (typeid and the cast to void read its table only).
struct SurfaceParts
{
    const std::type_info* type = nullptr;
    ptrdiff_t surfaceAt = 0; // the IGPSurface part the surface was reached through
    ptrdiff_t directAt = -1; // -1: none
    ptrdiff_t shadingAt = -1;
};

// The few classes of surface a thread draws shadows on, the latest first.
constexpr int kKeptClasses = 4;
thread_local SurfaceParts t_parts[kKeptClasses];

template <typename Part> ptrdiff_t PartOffset(Part* part, const char* whole)
{
    return part != nullptr ? reinterpret_cast<const char*>(part) - whole : -1;
}

template <typename Part> Part* PartAt(char* whole, ptrdiff_t offset)
{
    return offset >= 0 ? reinterpret_cast<Part*>(whole + offset) : nullptr;
}

const SurfaceParts& PartsOf(IGPSurface& surface, char* whole)
{
    const std::type_info* type = &typeid(surface);
    const ptrdiff_t surfaceAt = reinterpret_cast<char*>(&surface) - whole;
    for (int i = 0; i < kKeptClasses; ++i) {
        if (t_parts[i].type != type || t_parts[i].surfaceAt != surfaceAt)
            continue;
        const SurfaceParts found = t_parts[i];
        std::copy_backward(t_parts, t_parts + i, t_parts + i + 1);
        t_parts[0] = found;
        return t_parts[0];
    }
    std::copy_backward(t_parts, t_parts + kKeptClasses - 1, t_parts + kKeptClasses);
    t_parts[0] = {type, surfaceAt, PartOffset(dynamic_cast<IGPSurfaceDirectPixels*>(&surface), whole),
                  PartOffset(dynamic_cast<IGPSurfaceShading*>(&surface), whole)};
    return t_parts[0];
}

} // namespace

// Pixels in memory are tried first: the window's surface front hands out its pixels.
void ShadeSurfacePixels(IGPSurface& surface, const GPShadeRun* runs, int32_t count)
{
    if (runs == nullptr || count <= 0)
        return;
    char* whole = static_cast<char*>(dynamic_cast<void*>(&surface));
    const SurfaceParts& parts = PartsOf(surface, whole);
    GPDirectPixels direct;
    auto* reach = PartAt<IGPSurfaceDirectPixels>(whole, parts.directAt);
    auto* shading = PartAt<IGPSurfaceShading>(whole, parts.shadingAt);
    if (reach != nullptr && reach->ReachPixels(&direct)) {
        for (const GPShadeRun* run = runs; run != runs + count; ++run)
            ShadeRunInMemory(surface, direct, *run);
        return;
    }
    if (shading != nullptr && shading->ShadePixels(runs, count))
        return;
    for (const GPShadeRun* run = runs; run != runs + count; ++run)
        for (int32_t y = run->rect.top; y < run->rect.bottom; ++y)
            ShadeByCalls(surface, y, run->rect.left, std::max(run->rect.left, run->rect.right), run->factors);
}
