#pragma once

class ICOPlatform;
class IQXVGui;
class IQXVGuiPlugin;

// The designer's two exports, portable: the DLL's entry file exports them under their plain
// names. Both borrow their arguments; user-interface thread only.

// The plug-in object (made on first request) with the toolkit kept; the first platform
// handed in stays in the library's holder.
IQXVGuiPlugin* FormBuilderGetGuiPlugin(ICOPlatform* platform, IQXVGui* gui);
// Makes the main window, hands the platform to the libraries the designer uses and runs the
// window until it closes; answers its close result, or -1 (showing nothing) when the main
// window cannot be made.
int FormBuilderMain(ICOPlatform* platform, IQXVGui* gui);
