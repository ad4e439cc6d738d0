/*
 * Builds a popup widget together with the popupper it opens, and exposes both through the dropdown
 * interface. The inner object keeps no settings of its own: calls go through the owner to the
 * current widget, and those about the popup's content and arrangement go one step further, to the
 * popupper found on that widget. When either is missing, getters answer null or false and setters
 * do nothing.
 */
#include "gui/controls/behaviours/CQuiDropdown.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"

namespace {

// The popup opens below the widget, starting at its left edge.
constexpr uint8_t kDropdownSide = 6;

} // namespace

CLQPopup* CQuiDropdown::NewDropdownWidget(bool sashMode)
{
    auto* popupper = new (std::nothrow) CQuiPopupperInternal(sashMode, 1);
    if (popupper == nullptr)
        return nullptr;
    auto* widget = new (std::nothrow) CLQPopup(popupper, 1);
    popupper->Release(); // the widget holds it now, or it goes
    // Without a widget the Release above dropped the last reference, so the popupper may be
    // touched only when the widget exists. The anchor is set this late because it needs the
    // finished widget.
    if (widget != nullptr)
        popupper->SetAnchorWeak(widget, kDropdownSide);
    return widget;
}

IQuiControl* CQuiDropdown::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiDropdown>(NewDropdownWidget(CreatorBoolArgument(arguments, 0)));
}

CQuiDropdown::CQuiDropdown(CLQPopup* widget)
{
    AttachWidget(widget);
}

CQuiPopupper* CQuiDropdown::Popupper()
{
    CLQPopup* popup = Popup();
    // The cast gives null both for a widget with no popupper and for one whose popupper is of
    // another class, so callers need a single null test.
    return popup != nullptr ? dynamic_cast<CQuiPopupper*>(popup->GetPopupService()) : nullptr;
}

IQuiPopupper* CQuiDropdown::Impl::GetPopupper()
{
    return m_owner->Popupper();
}

IGPPopupSetting* CQuiDropdown::Impl::GetPopupSetting()
{
    CQuiPopupper* popupper = m_owner->Popupper();
    return popupper != nullptr ? popupper->GetPopupSetting() : nullptr;
}

IQuiArrangeSetting* CQuiDropdown::Impl::GetArrangeSetting()
{
    CQuiPopupper* popupper = m_owner->Popupper();
    return popupper != nullptr ? popupper->GetArrangeSetting() : nullptr;
}

bool CQuiDropdown::Impl::IsOpenOnHover()
{
    CLQPopup* popup = m_owner->Popup();
    return popup != nullptr && popup->GetOpenOnHover();
}

void CQuiDropdown::Impl::SetOpenOnHover(bool open)
{
    if (CLQPopup* popup = m_owner->Popup())
        popup->SetOpenOnHover(open);
}

bool CQuiDropdown::Impl::IsExtendRB()
{
    CQuiPopupper* popupper = m_owner->Popupper();
    return popupper != nullptr && popupper->IsExtendRB();
}

void CQuiDropdown::Impl::SetExtendRB(bool extend)
{
    if (CQuiPopupper* popupper = m_owner->Popupper())
        popupper->SetExtendRB(extend);
}

IQuiControl* CQuiDropdown::Impl::GetBodyControl()
{
    CQuiPopupper* popupper = m_owner->Popupper();
    return popupper != nullptr ? popupper->GetBodyControl() : nullptr;
}

void CQuiDropdown::Impl::SetBodyControl(IQuiControl* body)
{
    if (CQuiPopupper* popupper = m_owner->Popupper())
        popupper->SetBodyControl(body, true);
}

bool CQuiDropdown::Impl::IsDocking()
{
    CQuiPopupper* popupper = m_owner->Popupper();
    return popupper != nullptr && popupper->IsDocking();
}

void CQuiDropdown::Impl::SetDocking(bool docking)
{
    if (CQuiPopupper* popupper = m_owner->Popupper())
        popupper->SetDocking(docking);
}

// Asking the popupper for its platform popupper would make one, hidden, that nobody frees.
bool CQuiDropdown::Impl::ClosePopup()
{
    // The local reference keeps the popupper alive until CloseOpenPopup returns, even if closing
    // makes the widget drop its own.
    RefPtr<CQuiPopupper> popupper(m_owner->Popupper());
    return popupper && popupper->CloseOpenPopup();
}
