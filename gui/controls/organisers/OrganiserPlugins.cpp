/*
 * Loads a plug-in library through the toolkit's platform and has it make parts by name; a plug-in
 * that failed to load passes through the second step as a null part.
 */
#include "gui/controls/organisers/OrganiserPlugins.h"

#include <cstdint>

#include "CO/ICOPlatform.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiControl.h"
#include "gui/toolkit/object/ToolkitObject.h"

IQXVGuiPlugin* LoadOrganiserPlugin(const char* folder, const char* pluginName)
{
    IQXVGui* gui = GetToolkitObject();
    ICOPlatform* platform = gui != nullptr ? gui->GetPlatform() : nullptr;
    return platform != nullptr ? platform->LoadGuiPlugin(gui, folder, pluginName) : nullptr;
}

RefPtr<IQuiControl> MakePluginPart(IQXVGuiPlugin* plugin, const char* partName, const char* argument)
{
    if (plugin == nullptr)
        return nullptr;
    // Adopt takes over the reference the part comes with and adds none.
    return RefPtr<IQuiControl>::Adopt(plugin->CreateControl(partName, reinterpret_cast<uintptr_t>(argument)));
}
