/*
 * Connects a control to a transparence widget. The alpha, mask and value belong to the widget's
 * inner transparence object, reached through GetTransparence(), while the covered area and the two
 * hole flags are set on the widget itself. The inner object looks the widget up on each call;
 * without one the setters do nothing and the getters give 0, null or false.
 */
#include "gui/controls/decorations/CQuiTransparence.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiTransparence::Create(IBDValueList*)
{
    return AttachNewControl<CQuiTransparence>(new (std::nothrow) CLWTransparence(nullptr, 1));
}

CQuiTransparence::CQuiTransparence(CLWTransparence* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiTransparence::Impl::GetAlpha()
{
    CLWTransparence* widget = m_owner->Transparence();
    return widget != nullptr ? widget->GetTransparence().GetAlpha() : 0;
}

void CQuiTransparence::Impl::SetAlpha(uint8_t alpha)
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->GetTransparence().SetAlpha(alpha);
}

IQXVObject* CQuiTransparence::Impl::GetMask(uint8_t* first, uint8_t* second)
{
    CLWTransparence* widget = m_owner->Transparence();
    // This early return leaves both outputs as the caller had them.
    if (widget == nullptr)
        return nullptr;
    // GetObject takes its two bytes by reference, so locals receive them and the caller may pass
    // null for either one it does not want.
    uint8_t a = 0;
    uint8_t b = 0;
    IQXVObject* mask = widget->GetTransparence().GetObject(a, b);
    if (first != nullptr)
        *first = a;
    if (second != nullptr)
        *second = b;
    return mask;
}

void CQuiTransparence::Impl::SetMask(IQXVObject* mask, uint8_t first, uint8_t second)
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->GetTransparence().SetObject(mask, first, second);
}

uint32_t CQuiTransparence::Impl::GetValue()
{
    CLWTransparence* widget = m_owner->Transparence();
    return widget != nullptr ? widget->GetTransparence().GetValue() : 0;
}

void CQuiTransparence::Impl::SetValue(uint32_t value)
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->GetTransparence().SetValue(value);
}

void CQuiTransparence::Impl::SetAlphaFull()
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->SetFull();
}

void CQuiTransparence::Impl::SetAlphaRegion(const CGPRectList* region)
{
    CLWTransparence* widget = m_owner->Transparence();
    // The region is dereferenced for the call, so a null pointer has to stop here; it changes
    // nothing, and SetAlphaFull is the separate call for the whole widget.
    if (widget != nullptr && region != nullptr)
        widget->SetRegion(*region);
}

bool CQuiTransparence::Impl::GetHole()
{
    CLWTransparence* widget = m_owner->Transparence();
    // The two hole flags are separate bits of one options word, so each getter masks out its own.
    return widget != nullptr && (widget->GetOptions() & kTransparenceHole) != 0;
}

void CQuiTransparence::Impl::SetHole(bool hole)
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->SetHole(hole);
}

bool CQuiTransparence::Impl::GetEnvelopHole()
{
    CLWTransparence* widget = m_owner->Transparence();
    return widget != nullptr && (widget->GetOptions() & kTransparenceEnvelopHole) != 0;
}

void CQuiTransparence::Impl::SetEnvelopHole(bool hole)
{
    if (CLWTransparence* widget = m_owner->Transparence())
        widget->SetEnvelopHole(hole);
}
