/*
 * Turns clicks on the folder page's two buttons into new entries under the node that SetItem last
 * stored.
 */
#include "form_builder/pages/CPanelFolder.h"

#include <new>

#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/window/CMainWindow.h"

CPanelFolder::CPanelFolder(IQXVGui* gui) : m_gui(gui)
{
    BuildBody(gui, kIdAddFolder, "IDS_ADD_FOLDER", kIdAddForm, "IDS_ADD_FORM");
}

bool CPanelFolder::OnClick(int32_t id, QuiEventRecord*, IBDPropBag*)
{
    CMainWindow* window = GetMainWindow();
    if (window != nullptr && id == kIdAddFolder)
        window->NewFolder(m_gui, GetItem());
    else if (window != nullptr && id == kIdAddForm)
        window->NewForm(m_gui, GetItem());
    return true;
}

CPanelBase* CPanelFolder::Create(IQXVGui* gui, IQuiControl*, IGPWidgetSeat*)
{
    // Null when the allocation fails; both placement arguments go unused because SelectPage puts
    // the body into the flip.
    return new (std::nothrow) CPanelFolder(gui);
}
