#pragma once

#include <cstdint>

#include "QUI/IQXVGuiPlugin.h"

class IQXVGui;
class IQuiControl;

// The designer's answer to the toolkit's questions about its plug-in: its name (also the
// folder of its string files) and three named parts, two titles and an address bar. One per
// process (GetFormBuilderPlugin); not counted.
class CQXVFormBuilderPlugin final : public IQXVGuiPlugin
{
public:
    CQXVFormBuilderPlugin() = default;
    ~CQXVFormBuilderPlugin() = default;
    CQXVFormBuilderPlugin(const CQXVFormBuilderPlugin&) = delete;
    CQXVFormBuilderPlugin& operator=(const CQXVFormBuilderPlugin&) = delete;

    const char* GetPluginName() override;
    IQXVObject* ReservedA() override;
    IQuiControl* CreateControl(const char* partName, uintptr_t argument) override;
    void ReservedB(uintptr_t a, uintptr_t b, uintptr_t c) override;
    // The target must be a control: the part becomes its child (user value off).
    void AttachControl(IQXVObject* target, const char* partName) override;

    IQXVGui* GetGui() const { return m_gui; }
    void SetGui(IQXVGui* gui) { m_gui = gui; }

private:
    // A new part with one reference for the caller; null for an unknown name.
    IQuiControl* MakePart(const char* partName, bool addressBar);

    IQXVGui* m_gui = nullptr;             // not owned; the process's toolkit object
    IQuiControl* m_titleStatic = nullptr; // written by the first-level title factory, never read
};
