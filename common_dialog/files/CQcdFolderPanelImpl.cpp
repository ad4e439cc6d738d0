#include "common_dialog/files/CQcdFolderPanelImpl.h"

#include "QCD/IQcdEvent.h"

void CQcdFolderPanelImpl::TakeFolder(IGPWidgetSeat* node)
{
    // A folder whose path cannot be read whole counts as none chosen.
    if (!ReadFolderPath(node, &m_selected))
        m_selected.clear();
}

void CQcdFolderPanelImpl::ReportOk(IQcdEvent* event, IQuiWindow* window, void* user)
{
    event->OnFolderSelected(m_selected.c_str(), window, user);
}
