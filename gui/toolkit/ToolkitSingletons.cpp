#include "gui/toolkit/ToolkitSingletons.h"

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

void ReleaseToolkitSingletons()
{
    // Parked widgets may still hold painters, so the registry goes first; the chained
    // provider, maybe another library's, goes before that library does.
    FreeWidgetRegistry();
    GetDefaultPainterProvider()->ReleaseChained();
    // The grid painters' shared colours go with the painters that used them; the grids'
    // holder of that table goes too.
    GetPainterColorTable()->Clear();
    FreeSharedColorTable();
    // The texters' spare rows and pages.
    FreeTextInstance();
}
