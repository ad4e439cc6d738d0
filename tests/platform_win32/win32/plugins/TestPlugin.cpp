// An application plug-in for the platform's loader tests: it records what it was called
// with and answers a fixed plug-in pointer.
class ICOPlatform;
class IQXVGui;
class IQXVGuiPlugin;

namespace {
ICOPlatform* s_platform = nullptr;
IQXVGui* s_gui = nullptr;
int s_plugin = 0;
} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform* platform, IQXVGui* gui)
{
    s_platform = platform;
    s_gui = gui;
    return reinterpret_cast<IQXVGuiPlugin*>(&s_plugin);
}

extern "C" __declspec(dllexport) void TestPluginLastCall(ICOPlatform** platform, IQXVGui** gui,
                                                         IQXVGuiPlugin** plugin)
{
    *platform = s_platform;
    *gui = s_gui;
    *plugin = reinterpret_cast<IQXVGuiPlugin*>(&s_plugin);
}
