#include "gui/controls/behaviours/CQuiPopup.h"

#include <new>

#include "GP/IGPPopupper.h"
#include "QUI/CQuiPopupper.h"
#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiPopup::Create(IBDValueList*)
{
    return AttachNewControl<CQuiPopup>(new (std::nothrow) CLQPopup(nullptr, 1));
}

CQuiPopup::CQuiPopup(CLQPopup* widget)
{
    AttachWidget(widget);
}

IQuiPopupper* CQuiPopup::Popupper()
{
    CLQPopup* popup = Popup();
    return popup != nullptr ? dynamic_cast<IQuiPopupper*>(popup->GetPopupService()) : nullptr;
}

IQuiPopupper* CQuiPopup::Impl::GetPopupper()
{
    return m_owner->Popupper();
}

void CQuiPopup::Impl::SetPopupper(IQuiPopupper* popupper)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetPopupper(popupper);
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

// As the dropdown's: never asks a popupper of the toolkit's class for a platform popupper,
// which would make a hidden one. Another implementation of the interface is asked as the
// widget asks it when it opens, and what it answers is closed.
bool CQuiPopup::Impl::ClosePopup()
{
    RefPtr<IQuiPopupper> popupper(m_owner->Popupper());
    if (!popupper)
        return false;
    if (auto* own = dynamic_cast<CQuiPopupper*>(popupper.Get()))
        return own->CloseOpenPopup();
    CLQPopup* popup = m_owner->Popup();
    RefPtr<IGPPopupper> open(popup != nullptr ? popup->GetPopupper(nullptr, nullptr, nullptr) : nullptr);
    if (!open)
        return false;
    open->Close(0);
    return true;
}
