#pragma once

#include "gui/painting/lookup/CLQPainterImpl.h"

// The painter of a request that nothing is registered for: it draws and measures nothing,
// is hit anywhere inside its rectangle and is not opaque. Its kind name is "null", its type
// name empty.
class CLQNullPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    CLQNullPainter() : CLQPainterImpl("null", "") {}
};
