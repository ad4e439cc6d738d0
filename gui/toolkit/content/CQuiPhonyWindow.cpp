/*
 * Gives a content activity a window to belong to where no native one exists. Events, id, name,
 * user bag and searches are forwarded to the activity, so a caller gets the same answers from the
 * window as from its content. Attachments are the exception and stay in the window's own store.
 */
#include "gui/toolkit/content/CQuiPhonyWindow.h"

#include "common/text/LQText.h"
#include "gui/toolkit/content/CQuiActivity.h"

CQuiPhonyWindow::CQuiPhonyWindow()
{
    // The members are already built when the body runs, so the window handed over has its count
    // and attachment store, but GetActivity on it answers null until the new activity is assigned.
    m_activity = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(this, nullptr));
}

CQuiPhonyWindow::~CQuiPhonyWindow()
{
    // Left to member destruction, the attachments would go first, being declared last. Clearing
    // the activity here releases it while the attachment store is still intact.
    m_activity = nullptr;
    m_attachments.Clear();
}

IQXVObject* CQuiPhonyWindow::GetAttachment(const char* name)
{
    return m_attachments.Get(name);
}

void CQuiPhonyWindow::SetAttachment(const char* name, IQXVObject* object)
{
    m_attachments.Set(name, object);
}

void CQuiPhonyWindow::AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority,
                                      bool always)
{
    m_activity->AddEventHandler(handler, context, priority, always);
}

void CQuiPhonyWindow::RemoveEventHandler(IQuiControlEvent* handler)
{
    m_activity->RemoveEventHandler(handler);
}

void CQuiPhonyWindow::RaiseEvent(IBDPropBag* parameters)
{
    m_activity->RaiseEvent(parameters);
}

IQXVGui* CQuiPhonyWindow::GetGui()
{
    return m_activity->GetGui();
}

int32_t CQuiPhonyWindow::GetID()
{
    return m_activity->GetID();
}

void CQuiPhonyWindow::SetID(int32_t id)
{
    m_activity->SetID(id);
}

const char* CQuiPhonyWindow::GetName()
{
    return m_activity->GetName();
}

void CQuiPhonyWindow::SetName(const char* name)
{
    m_activity->SetName(name);
}

IBDPropBag* CQuiPhonyWindow::GetUserBag(bool create)
{
    return m_activity->GetUserBag(create);
}

IQXVObject* CQuiPhonyWindow::FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b)
{
    return m_activity->FindWidgetAt(point, a, b);
}

IQuiControl* CQuiPhonyWindow::FindControlAt(const CGPPoint* point, uintptr_t word)
{
    return m_activity->FindControlAt(point, word);
}

IQuiControl* CQuiPhonyWindow::FindControlByPath(const char* path, bool numeric)
{
    return m_activity->FindControlByPath(path, numeric);
}

IQuiControl* CQuiPhonyWindow::FindControl(const char* name, const char* path, bool includeSelf)
{
    return m_activity->FindControl(name, path, includeSelf);
}

IQuiControl* CQuiPhonyWindow::FindControlById(int32_t id, uint32_t flag)
{
    return m_activity->FindControlById(id, flag);
}
