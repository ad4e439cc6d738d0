/*
 * Gives a control access to a tooltip widget: its tip, delays, offset and opening flags. The inner
 * object keeps no copy of these values and reaches the widget through Tooltip() on each call. A
 * tip can be set as a control, which is converted to its widget, or as text, which the
 * ApplyTipText template builds with CLQWidgetTexter; both routes set the tip of the same widget.
 */
#include "gui/controls/decorations/CQuiTooltip.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiTooltip::Create(IBDValueList*)
{
    return AttachNewControl<CQuiTooltip>(new (std::nothrow) CLWTooltip());
}

CQuiTooltip::CQuiTooltip(CLWTooltip* widget)
{
    AttachWidget(widget);
}

IQuiControl* CQuiTooltip::Impl::GetTipControl()
{
    CLWTooltip* tooltip = m_owner->Tooltip();
    return tooltip != nullptr ? ControlFromWidget(tooltip->GetTipWidget(), false) : nullptr;
}

void CQuiTooltip::Impl::SetTipControl(IQuiControl* control)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetTipWidget(WidgetFromControl(control));
}

void CQuiTooltip::Impl::SetTipText(const char* text)
{
    // The tooltip goes in unchecked because ApplyTipText tests it for null itself.
    ApplyTipText<CLQWidgetTexter>(m_owner->Tooltip(), text);
}

uint8_t CQuiTooltip::Impl::GetHoverDelay()
{
    CLWTooltip* tooltip = m_owner->Tooltip();
    return tooltip != nullptr ? static_cast<uint8_t>(tooltip->GetHoverDelay()) : 0;
}

void CQuiTooltip::Impl::SetHoverDelay(uint8_t delay)
{
    // The widget takes a signed byte, so 200 goes down as -56; the getter's cast turns -56 back
    // into 200.
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetHoverDelay(static_cast<int8_t>(delay));
}

uint16_t CQuiTooltip::Impl::GetHideDelay()
{
    CLWTooltip* tooltip = m_owner->Tooltip();
    return tooltip != nullptr ? tooltip->GetDelay() : 0;
}

void CQuiTooltip::Impl::SetHideDelay(uint16_t seconds)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetDelay(seconds);
}

void CQuiTooltip::Impl::GetOffset(int8_t* x, int8_t* y)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip()) {
        tooltip->GetOffset(x, y);
        return;
    }
    // With no tooltip the outputs are still set, so the caller does not read unset values; on this
    // path either pointer may be null.
    if (x != nullptr)
        *x = 0;
    if (y != nullptr)
        *y = 0;
}

void CQuiTooltip::Impl::SetOffset(int8_t x, int8_t y)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetOffset(x, y);
}

bool CQuiTooltip::Impl::GetOpenCheck()
{
    CLWTooltip* tooltip = m_owner->Tooltip();
    return tooltip != nullptr && tooltip->GetOpenCheck();
}

void CQuiTooltip::Impl::SetOpenCheck(bool check)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetOpenCheck(check);
}

bool CQuiTooltip::Impl::IsOpenOnHover()
{
    CLWTooltip* tooltip = m_owner->Tooltip();
    return tooltip != nullptr && tooltip->IsOpenOnHover();
}

void CQuiTooltip::Impl::SetOpenOnHover(bool open)
{
    if (CLWTooltip* tooltip = m_owner->Tooltip())
        tooltip->SetOpenOnHover(open);
}
