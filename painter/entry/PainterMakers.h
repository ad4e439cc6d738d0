#pragma once

#include <cstdint>
#include <new>

#include "gui/painting/lookup/CLQMadePainter.h"

// A new painter of the class with its defaults, for the registry and the factory alike;
// null when memory runs out. The index is not used.
template <typename Painter> CLQMadePainter* MakeLibraryPainter(uintptr_t)
{
    return new (std::nothrow) Painter();
}

// The grid widget's painter, made with no owner: the index of a lookup by name is a plain
// number here and never an object.
CLQMadePainter* MakeLibraryExTablePainter(uintptr_t index);
