// An application plug-in for the organiser controls' window test: it answers one part,
// "swatch", made through the toolkit object it was handed as the kind "kit_swatch", which
// the test registers.
#include <cstdint>

#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"

namespace {

bool SameTextIgnoringCase(const char* a, const char* b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

class OrganiserTestPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "qxv_organiser_plugin"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char* partName, uintptr_t) override
    {
        if (m_gui == nullptr || partName == nullptr || !SameTextIgnoringCase(partName, "swatch"))
            return nullptr;
        return m_gui->CreateControlByKind("kit_swatch", "swatch", nullptr);
    }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}

    IQXVGui* m_gui = nullptr;
};

OrganiserTestPlugin s_plugin;

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui* gui)
{
    s_plugin.m_gui = gui;
    return &s_plugin;
}
