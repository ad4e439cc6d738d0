/*
 * Answers the toolkit's requests for the designer's named parts. CreateControl and AttachControl
 * both go through MakePart: the first hands the new part to its caller, the second hangs it under
 * a given control. SetGui must have stored the toolkit object first, since MakePart answers null
 * without it.
 */
#include "form_builder/entry/CQXVFormBuilderPlugin.h"

#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"

namespace {

// A vertical box of a toolbar showing the address caption and a splitter whose second pane
// holds a task panel.
IQuiControl* MakeAddressBar(IQXVGui* gui)
{
    RefPtr<IQuiControl> bar = FbMakeBox(gui, "", 1, 0);
    RefPtr<IQuiControl> toolbar = RefPtr<IQuiControl>::Adopt(gui->CreateToolbar("", false));
    FbAddToolbarItem(
        toolbar.Get(),
        FbMakeStatic(gui, "", CQcdCaption::LoadStringW(kFormBuilderName, "IDS_TOOLBAR_ADDRESS")).Get());
    FbAddItem(bar.Get(), toolbar.Get());
    RefPtr<IQuiControl> splitter = RefPtr<IQuiControl>::Adopt(gui->CreateSplitter("", 0));
    RefPtr<IQuiControl> panel = RefPtr<IQuiControl>::Adopt(gui->CreateTaskPanel(""));
    FbSetSplitterItem(splitter.Get(), false, panel.Get());
    FbAddItem(bar.Get(), splitter.Get());
    // The one reference goes to the caller, which must adopt or release it; the local references
    // to the toolbar, splitter and panel end here.
    return bar.Leak();
}

} // namespace

const char* CQXVFormBuilderPlugin::GetPluginName()
{
    return kFormBuilderName;
}

IQXVObject* CQXVFormBuilderPlugin::ReservedA()
{
    return nullptr;
}

IQuiControl* CQXVFormBuilderPlugin::CreateControl(const char* partName, uintptr_t)
{
    // False keeps the address bar out: "flip" or "list" asked for here gives null, while the same
    // names through AttachControl give the bar.
    return MakePart(partName, false);
}

void CQXVFormBuilderPlugin::ReservedB(uintptr_t, uintptr_t, uintptr_t) {}

void CQXVFormBuilderPlugin::AttachControl(IQXVObject* target, const char* partName)
{
    auto* holder = dynamic_cast<IQuiControl*>(target);
    if (holder == nullptr)
        return;
    // An unknown name gives an empty pointer and leaves the target as it was; otherwise the
    // reference from MakePart is dropped at the end of this scope.
    RefPtr<IQuiControl> part = RefPtr<IQuiControl>::Adopt(MakePart(partName, true));
    if (part)
        holder->AddChild(part.Get(), false);
}

IQuiControl* CQXVFormBuilderPlugin::MakePart(const char* partName, bool addressBar)
{
    if (m_gui == nullptr)
        return nullptr;
    if (FbSameName(partName, "title1"))
        return CQcdCaption::CreateTitle1(m_gui, kFormBuilderName, &m_titleStatic);
    if (FbSameName(partName, "title2"))
        return CQcdCaption::CreateTitle2(m_gui, kFormBuilderName);
    if (addressBar && (FbSameName(partName, "flip") || FbSameName(partName, "list")))
        return MakeAddressBar(m_gui);
    return nullptr;
}
