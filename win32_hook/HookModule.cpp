/*
 * Keeps one unowned module handle; the latest store wins.
 */
#include "win32_hook/HookModule.h"

namespace {

// Null until first stored.
HINSTANCE g_hookModule = nullptr;

} // namespace

void StoreHookModule(HINSTANCE module)
{
    g_hookModule = module;
}

HINSTANCE GetHookModule()
{
    return g_hookModule;
}
