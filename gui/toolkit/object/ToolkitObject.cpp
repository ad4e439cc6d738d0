/*
 * Keeps one toolkit object behind a file-local pointer, made on demand and freed after the kind
 * registry.
 */
#include "gui/toolkit/object/ToolkitObject.h"

#include <new>

#include "gui/toolkit/object/CQXVGuiImpl.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

namespace {

CQXVGuiImpl* g_toolkitObject = nullptr;

} // namespace

IQXVGui* GetToolkitObject()
{
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (g_toolkitObject == nullptr)
        g_toolkitObject = new (std::nothrow) CQXVGuiImpl();
    return g_toolkitObject;
}

void FreeToolkitObject()
{
    if (g_toolkitObject == nullptr)
        return;
    FreeControlKindRegistry();
    delete g_toolkitObject;
    g_toolkitObject = nullptr;
}
