#include "platform_win32/win32/surface/SurfaceBackends.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

std::unique_ptr<CQXVSurfaceImpl> CreateSurfaceBackend(uint32_t kind, IGPWindow* window)
{
    switch (kind) {
    case kSurfaceAuto: // GDI works on every display
    case kSurfaceGdi:
        return std::unique_ptr<CQXVSurfaceImpl>(new (std::nothrow) CQXVSurfaceGDI(window));
    default:
        return nullptr;
    }
}
