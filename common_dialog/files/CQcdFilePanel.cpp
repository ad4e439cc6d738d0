/*
 * Forwards to a counted implementation that copies of a panel share, so a selection or event set
 * through one copy shows in the others. Each panel object holds one reference until it is
 * destroyed or assigned another.
 */
#include "QCD/CQcdFilePanel.h"

#include "QCD/CQcdFolderPanel.h"
#include "QUI/IQuiControl.h"
#include "common_dialog/files/CQcdFilePanelImpl.h"

CQcdFilePanel::CQcdFilePanel() : CQcdFilePanel(false, 0) {}

CQcdFilePanel::CQcdFilePanel(bool save, int tag) : m_impl(new CQcdFilePanelImpl(save, tag)) {}

CQcdFilePanel::CQcdFilePanel(const CQcdFilePanel& other) : m_impl(other.m_impl)
{
    m_impl->AddRef();
}

CQcdFilePanel& CQcdFilePanel::operator=(const CQcdFilePanel& other)
{
    // Added before the release: on self-assignment a count of 1 goes to 2 and back to 1, where the
    // other order would reach 0 first.
    other.m_impl->AddRef();
    m_impl->Release();
    m_impl = other.m_impl;
    return *this;
}

CQcdFilePanel::~CQcdFilePanel()
{
    m_impl->Release();
}

IQuiControl* CQcdFilePanel::CreatePanel(IQXVGui* gui, bool showCancel)
{
    IQuiControl* panel = m_impl->BuildPanel(gui, showCancel);
    // BuildPanel answers the pointer it keeps itself, so the caller needs a reference of its own.
    if (panel != nullptr)
        panel->AddRef();
    return panel;
}

IBDStringArray* CQcdFilePanel::GetSelectedPaths()
{
    return m_impl->GetSelectedPaths();
}

bool CQcdFilePanel::IsSave()
{
    return m_impl->IsSave();
}

void CQcdFilePanel::SetEvent(IQcdEvent* event, void* user)
{
    m_impl->SetEvent(event, user);
}

IQcdEvent* CQcdFilePanel::GetEvent(void*& user)
{
    return m_impl->GetEvent(user);
}

int CQcdFilePanel::GetMagic()
{
    return m_impl->IsInDialog() ? kQcdDialogTag : 0;
}
