/*
 * Turns clicks on the welcome page's two buttons into new entries, passing a null node where the
 * folder page passes its own.
 */
#include "form_builder/pages/CPanelWelcome.h"

#include <new>

#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/window/CMainWindow.h"

CPanelWelcome::CPanelWelcome(IQXVGui* gui) : m_gui(gui)
{
    BuildBody(gui, kIdNewTopFolder, "IDS_NEW_FOLDER", kIdNewTopForm, "IDS_NEW_FORM");
}

bool CPanelWelcome::OnClick(int32_t id, QuiEventRecord*, IBDPropBag*)
{
    CMainWindow* window = GetMainWindow();
    if (window != nullptr && id == kIdNewTopFolder)
        window->NewFolder(m_gui, nullptr);
    else if (window != nullptr && id == kIdNewTopForm)
        window->NewForm(m_gui, nullptr);
    // Also true for an unknown id or without a main window, when nothing is added.
    return true;
}

CPanelBase* CPanelWelcome::Create(IQXVGui* gui, IQuiControl*, IGPWidgetSeat*)
{
    return new (std::nothrow) CPanelWelcome(gui);
}
