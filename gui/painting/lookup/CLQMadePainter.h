#pragma once

#include <cstdint>

#include "GP/CLQMadePainter.h"

// A registered painter factory: a new painter for the request's index, owned by the caller;
// null when memory runs out. The index is pointer-sized: the grid painter keeps its table
// object there; the other factories ignore it.
using PainterFactory = CLQMadePainter* (*)(uintptr_t index);
