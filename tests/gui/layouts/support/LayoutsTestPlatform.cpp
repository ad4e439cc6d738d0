/*
 * Hands the library one function-local static platform, shared by every caller.
 */
#include "gui/layouts/support/LayoutsTestPlatform.h"

#include "common/runtime/LQPlatformHolder.h"

LayoutsTestPlatform* UseLayoutsTestPlatform()
{
    static LayoutsTestPlatform platform;
    SetPlatform(&platform);
    return GetPlatform() == &platform ? &platform : nullptr;
}
