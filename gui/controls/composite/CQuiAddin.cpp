/*
 * Exposes a widget that holds a native window through the control interface. Create makes the
 * widget and AttachNewControl pairs it with its control. The inner object keeps no state of the
 * window itself: each accessor looks the widget up again through the owner, and when there is none
 * the getters answer null or false and the setters do nothing.
 */
#include "gui/controls/composite/CQuiAddin.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiAddin::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiAddin>(new (std::nothrow) CLQAddin(CreatorBoolArgument(arguments, 0)));
}

CQuiAddin::CQuiAddin(CLQAddin* widget)
{
    AttachWidget(widget);
}

void* CQuiAddin::Impl::GetAddinWindow()
{
    CLQAddin* addin = m_owner->Addin();
    return addin != nullptr ? addin->GetWindow() : nullptr;
}

void CQuiAddin::Impl::SetAddinWindow(void* window)
{
    if (CLQAddin* addin = m_owner->Addin())
        addin->ReplaceWindow(window);
}

bool CQuiAddin::Impl::GetAutoCreate()
{
    CLQAddin* addin = m_owner->Addin();
    return addin != nullptr && addin->GetMakeOnFirstUse();
}

void CQuiAddin::Impl::SetAutoCreate(bool autoCreate)
{
    if (CLQAddin* addin = m_owner->Addin())
        addin->SetMakeOnFirstUse(autoCreate);
}

void* CQuiAddin::Impl::GetCreateParam()
{
    CLQAddin* addin = m_owner->Addin();
    return addin != nullptr ? addin->GetCreationParameter() : nullptr;
}

void CQuiAddin::Impl::SetCreateParam(void* parameter)
{
    if (CLQAddin* addin = m_owner->Addin())
        addin->SetCreationParameter(parameter);
}
