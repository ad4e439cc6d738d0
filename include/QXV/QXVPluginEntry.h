#pragma once

class ICOPlatform;
class IQXVGui;
class IQXVGuiPlugin;

// The entry an application plug-in library exports by this name. The platform calls it
// after loading the library, with itself and the toolkit object (both borrowed, both
// outlive the plug-in); the answer is borrowed from the plug-in.
extern "C" typedef IQXVGuiPlugin* (*QXVUI_GetGuiPluginFunction)(ICOPlatform* platform, IQXVGui* gui);
inline constexpr char kQXVUI_GetGuiPlugin[] = "QXVUI_GetGuiPlugin";
