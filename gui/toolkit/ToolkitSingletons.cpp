#include "gui/toolkit/ToolkitSingletons.h"

#include "gui/widgets/registry/CWidgetRegistry.h"

void ReleaseToolkitSingletons()
{
    FreeWidgetRegistry();
}
