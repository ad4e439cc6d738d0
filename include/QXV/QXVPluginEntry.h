#pragma once

class ICOPlatform;
class IQXVGui;
class IQXVGuiPlugin;

// The entry an application plug-in library exports by this name. The platform calls it
// after loading the library, with itself and the toolkit object (both borrowed, both
// outlive the plug-in); the answer is borrowed from the plug-in.
extern "C" typedef IQXVGuiPlugin* (*QXVUI_GetGuiPluginFunction)(ICOPlatform* platform, IQXVGui* gui);
inline constexpr char kQXVUI_GetGuiPlugin[] = "QXVUI_GetGuiPlugin";

// The entry that runs an application, exported by its library when it has one. The host
// calls it after loading the library, with the platform and the toolkit object; its answer
// is the program's exit status.
extern "C" typedef int (*QXVUI_MainFunction)(ICOPlatform* platform, IQXVGui* gui);
inline constexpr char kQXVUI_Main[] = "QXVUI_Main";
