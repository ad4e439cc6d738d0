#pragma once

#include "gui/painting/surface/IGPSurfaceBuffer.h"

// The surface the texter fuzz target and the layout benchmark draw into: it records every
// drawing call and answers every query with 0, so it costs what recording costs.
using RecordingSurface = IGPSurfaceBuffer;
