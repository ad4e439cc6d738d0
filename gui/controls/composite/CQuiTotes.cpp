/*
 * Passes the calls on a totes control to its totes widget, looked up anew on each call. Without a
 * widget the getters answer null or 0 and the other calls have no effect. Controls are turned into
 * their widgets before they are added or removed.
 */
#include "gui/controls/composite/CQuiTotes.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiTotes::Create(IBDValueList*)
{
    return AttachNewControl<CQuiTotes>(new (std::nothrow) CLQTotes(1));
}

CQuiTotes::CQuiTotes(CLQTotes* widget)
{
    AttachWidget(widget);
}

IQXVObject* CQuiTotes::Impl::GetDefaultObject()
{
    CLQTotes* totes = m_owner->Totes();
    return totes != nullptr ? totes->GetCurrent() : nullptr;
}

void CQuiTotes::Impl::SetDefaultObject(IQXVObject* object)
{
    if (CLQTotes* totes = m_owner->Totes())
        totes->SetCurrent(object);
}

int32_t CQuiTotes::Impl::GetValue()
{
    CLQTotes* totes = m_owner->Totes();
    return totes != nullptr ? totes->GetNumber() : 0;
}

void CQuiTotes::Impl::SetValue(int32_t value)
{
    if (CLQTotes* totes = m_owner->Totes())
        totes->SetNumber(value);
}

void CQuiTotes::Impl::AddTote(IQuiControl* control, uint8_t value)
{
    CLQTotes* totes = m_owner->Totes();
    // AddTote returns nothing, so the result of Add is dropped on purpose and the caller learns
    // nothing of it.
    if (totes != nullptr)
        (void)totes->Add(WidgetFromControl(control), value);
}

void CQuiTotes::Impl::RemoveTote(IQuiControl* control)
{
    CLQTotes* totes = m_owner->Totes();
    if (totes != nullptr)
        totes->Remove(WidgetFromControl(control));
}
