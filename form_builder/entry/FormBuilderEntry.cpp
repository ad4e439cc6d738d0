/*
 * Starts the designer for its host: both functions store the platform and give the plug-in
 * singleton its toolkit, and the main one also makes the main window and shows it.
 */
#include "form_builder/entry/FormBuilderEntry.h"

#include <new>

#include "QCD/QXVCommonDialogExports.h"
#include "QXV/IQXVData.h"
#include "common/runtime/LQPlatformHolder.h"
#include "form_builder/entry/CQXVFormBuilderPlugin.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/window/CMainWindow.h"

IQXVGuiPlugin* FormBuilderGetGuiPlugin(ICOPlatform* platform, IQXVGui* gui)
{
    SetPlatform(platform);
    CQXVFormBuilderPlugin* plugin = GetFormBuilderPlugin();
    if (plugin != nullptr)
        plugin->SetGui(gui);
    return plugin;
}

int FormBuilderMain(ICOPlatform* platform, IQXVGui* gui)
{
    CMainWindow* window = new (std::nothrow) CMainWindow(gui);
    SetMainWindow(window);
    SetPlatform(platform);
    if (platform != nullptr)
        QXVCommonDialogSetPlatform(platform);
    if (CQXVFormBuilderPlugin* plugin = GetFormBuilderPlugin())
        plugin->SetGui(gui);
    if (IQXVData* data = FormBuilderData())
        data->SetPlatform(platform, FormBuilderResource());
    // Tested this late so that the platform, the plug-in and the data library are set up even when
    // the window could not be made.
    if (window == nullptr)
        return -1;
    return window->Show(nullptr, nullptr, true);
}
