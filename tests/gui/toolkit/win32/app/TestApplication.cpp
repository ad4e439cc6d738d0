// An application plug-in for the host's test: it offers a plug-in and a main entry that
// checks what the host handed it.
#include <windows.h>

#include <cstdio>

#include "CO/ICOPlatform.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QXV/QXVGuiExports.h"

namespace {

class TestApplicationPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "QXVTestApplication"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

TestApplicationPlugin g_plugin;
IQXVGui* g_pluginGui = nullptr;

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui* gui)
{
    // Kept for QXVUI_Main, which checks that both entries were given the same object. Until this
    // entry has run the pointer is null, and that check fails.
    g_pluginGui = gui;
    return &g_plugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform* platform, IQXVGui* gui)
{
    // GetModuleHandleW finds a module already loaded into the process and adds no reference, so
    // nothing is freed here. With no such module getGui stays null, sameGui is false and the entry
    // returns 3.
    HMODULE toolkit = ::GetModuleHandleW(L"QXVGui.dll");
    auto getGui = toolkit != nullptr ? reinterpret_cast<GetQXVGuiPtrFunction>(
                                           reinterpret_cast<void*>(::GetProcAddress(toolkit, kGetQXVGuiPtr)))
                                     : nullptr;
    const bool sameGui = gui != nullptr && getGui != nullptr && getGui() == gui && g_pluginGui == gui;
    // Two null platforms would compare equal, so null is ruled out on its own.
    const bool samePlatform = gui != nullptr && gui->GetPlatform() == platform && platform != nullptr;
    std::printf("QXVUI_Main: toolkit object %s, platform %s.\n", sameGui ? "as exported" : "DIFFERENT",
                samePlatform ? "as handed in" : "DIFFERENT");
    std::fflush(stdout);
    // Either check failing alone gives 3; the printed line tells which one.
    return sameGui && samePlatform ? 0 : 3;
}
