/*
 * Wraps a reference-counted implementation in a copyable handle: copies share one panel, its event
 * and its selection, and each handle gives back one reference when it goes.
 */
#include "QCD/CQcdFolderPanel.h"

#include "QUI/IQuiControl.h"
#include "common_dialog/files/CQcdFolderPanelImpl.h"

CQcdFolderPanel::CQcdFolderPanel() : CQcdFolderPanel(0) {}

CQcdFolderPanel::CQcdFolderPanel(int tag) : m_impl(new CQcdFolderPanelImpl(tag)) {}

CQcdFolderPanel::CQcdFolderPanel(const CQcdFolderPanel& other) : m_impl(other.m_impl)
{
    m_impl->AddRef();
}

CQcdFolderPanel& CQcdFolderPanel::operator=(const CQcdFolderPanel& other)
{
    // Counting up before letting go keeps the implementation alive when a handle is assigned to
    // itself.
    other.m_impl->AddRef();
    m_impl->Release();
    m_impl = other.m_impl;
    return *this;
}

CQcdFolderPanel::~CQcdFolderPanel()
{
    m_impl->Release();
}

IQuiControl* CQcdFolderPanel::CreatePanel(IQXVGui* gui, bool build)
{
    if (!build)
        return nullptr;
    // BuildTree only lends the frame; the reference added below is the caller's to release.
    IQuiControl* frame = m_impl->BuildTree(gui);
    if (frame != nullptr)
        frame->AddRef();
    return frame;
}

const char* CQcdFolderPanel::GetSelectedFolder()
{
    return m_impl->GetSelectedFolder();
}

void CQcdFolderPanel::SetEvent(IQcdEvent* event, void* user)
{
    m_impl->SetEvent(event, user);
}

IQcdEvent* CQcdFolderPanel::GetEvent(void*& user)
{
    return m_impl->GetEvent(user);
}

int CQcdFolderPanel::GetMagic()
{
    return m_impl->IsInDialog() ? kQcdDialogTag : 0;
}
