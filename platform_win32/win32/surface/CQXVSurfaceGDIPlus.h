#pragma once

#include "platform_win32/win32/surface/CQXVSurfaceGDIBase.h"

// The back end of the "gdi+" surface kind, the software buffer: it keeps the window image
// in its DC drawer and presents it, so what is drawn through the pieces and the alpha
// brackets reaches the screen, while the drawing operations draw nothing. It uses no
// graphics library beyond GDI. Used on the window's thread.
class CQXVSurfaceGDIPlus final : public CQXVSurfaceGDIBase
{
public:
    // window: the window the back end belongs to, borrowed; may be null.
    explicit CQXVSurfaceGDIPlus(IGPWindow* window) : CQXVSurfaceGDIBase(window) {}
};
