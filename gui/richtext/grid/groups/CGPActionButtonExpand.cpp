/*
 * Keeps a button's open state in step with a bound subject. SetOpen stores the state and tells the
 * subject; OnSubjectChanged stores what it is told and refreshes the owner, without reporting
 * back, so a change does not bounce between them.
 */
#include "gui/richtext/grid/groups/CGPActionButtonExpand.h"

#include "GP/IGPWidget2.h"

CGPActionButtonExpand::CGPActionButtonExpand(IGPWidget2* owner) : m_owner(owner)
{
    StoreOpenState(true);
}

int CGPActionButtonExpand::Release()
{
    const int count = m_count.Release();
    if (count == 0)
        delete this;
    return count;
}

void CGPActionButtonExpand::StoreOpenState(bool open)
{
    m_count.SetFlags(
        static_cast<uint8_t>(open ? (m_count.GetFlags() | kOpen) : (m_count.GetFlags() & ~kOpen)));
}

void CGPActionButtonExpand::SetSubject(IGPActionButtonSubject* subject, int code, bool state)
{
    if (code != kBindCode)
        return;
    m_subject = RefPtr<IGPActionButtonSubject>(subject);
    // The button's state wins: binding an open button with state false reports true to the
    // subject.
    if (subject != nullptr && state != IsOpen())
        subject->OnButtonState(this, IsOpen());
}

void CGPActionButtonExpand::OnSubjectChanged(IQXVObject* sender, int code, bool state, int32_t argument)
{
    if (code != kBindCode || sender == static_cast<IQXVObject*>(this))
        return;
    StoreOpenState(state);
    if (m_owner != nullptr)
        m_owner->Refresh(argument != 0);
}

void CGPActionButtonExpand::SetOpen(bool open)
{
    // Stored before the subject is told, so IsOpen already answers the new state inside
    // OnButtonState.
    StoreOpenState(open);
    // The subject may drop its last binding to us while it is told.
    RefPtr<IGPActionButtonSubject> subject = m_subject;
    if (subject)
        subject->OnButtonState(this, open);
}
