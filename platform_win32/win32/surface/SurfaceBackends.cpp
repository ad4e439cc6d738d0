/*
 * Turns a surface kind number into a new back end that the caller owns through the shared base
 * class. Construction attaches nothing: the OpenGL back end, for one, has no rendering context and
 * cannot paint until its AttachWindow has run.
 */
#include "platform_win32/win32/surface/SurfaceBackends.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDIPlus.h"
#include "platform_win32/win32/surface/CQXVSurfaceOpenGL.h"

std::unique_ptr<CQXVSurfaceImpl> CreateSurfaceBackend(uint32_t kind, IGPWindow* window)
{
    switch (kind) {
    case kSurfaceAuto: // GDI works on every display
    case kSurfaceGdi:
        return std::unique_ptr<CQXVSurfaceImpl>(new (std::nothrow) CQXVSurfaceGDI(window));
    case kSurfaceBuffer:
        return std::unique_ptr<CQXVSurfaceImpl>(new (std::nothrow) CQXVSurfaceGDIPlus(window));
    case kSurfaceOpenGL:
        return std::unique_ptr<CQXVSurfaceImpl>(new (std::nothrow) CQXVSurfaceOpenGL(window));
    default:
        return nullptr;
    }
}
