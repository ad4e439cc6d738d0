#pragma once

#include "QUI/ForwardQUI.h"
#include "common/object/RefPtr.h"

class IQXVGuiPlugin;

// The plug-in library of the folder and name as the toolkit's platform loads it: the
// platform alone decides which paths it accepts, so the texts go to it unchanged. Null
// without a platform or when it refuses or fails.
IQXVGuiPlugin* LoadOrganiserPlugin(const char* folder, const char* pluginName);

// The part the plug-in makes by name, with the argument text's address as its argument;
// null when it makes none.
RefPtr<IQuiControl> MakePluginPart(IQXVGuiPlugin* plugin, const char* partName, const char* argument);
