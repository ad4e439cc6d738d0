#include "gui/controls/behaviours/CQuiPopup.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"

IQuiControl* CQuiPopup::Create(IBDValueList*)
{
    return AttachNewControl<CQuiPopup>(new (std::nothrow) CLQPopup(nullptr, 1));
}

CQuiPopup::CQuiPopup(CLQPopup* widget)
{
    AttachWidget(widget);
}

CQuiPopupper* CQuiPopup::Popupper()
{
    CLQPopup* popup = Popup();
    return popup != nullptr ? dynamic_cast<CQuiPopupper*>(popup->GetPopupService()) : nullptr;
}

IQuiPopupper* CQuiPopup::Impl::GetPopupper()
{
    return m_owner->Popupper();
}

void CQuiPopup::Impl::SetPopupper(IQuiPopupper* popupper)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetPopupper(dynamic_cast<CQuiPopupperInternal*>(popupper));
}

int32_t CQuiPopup::Impl::GetPopupValue()
{
    CLQPopup* popup = m_owner->Popup();
    return popup != nullptr ? static_cast<int32_t>(popup->GetPopupValue()) : 0;
}

void CQuiPopup::Impl::SetPopupValue(int32_t value)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetPopupValue(static_cast<uint32_t>(value));
}

bool CQuiPopup::Impl::GetOpenCheck()
{
    CLQPopup* popup = m_owner->Popup();
    return popup != nullptr && popup->GetCheckCloseFlag();
}

void CQuiPopup::Impl::SetOpenCheck(bool check)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetCheckCloseFlag(check);
}

bool CQuiPopup::Impl::IsOpenOnHover()
{
    CLQPopup* popup = m_owner->Popup();
    return popup != nullptr && popup->GetOpenOnHover();
}

void CQuiPopup::Impl::SetOpenOnHover(bool open)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetOpenOnHover(open);
}

// As the dropdown's: never asks for a platform popupper, which would make a hidden one.
bool CQuiPopup::Impl::ClosePopup()
{
    RefPtr<CQuiPopupper> popupper(m_owner->Popupper());
    return popupper && popupper->CloseOpenPopup();
}
