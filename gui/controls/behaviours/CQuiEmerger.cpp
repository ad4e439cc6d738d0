/*
 * Creates an emerger widget with its control and passes on where the emerger is placed and whether
 * it is shown. The place (a reference kind with a widget or a rectangle, margins and a flag) is
 * kept by the widget, not here. Without an emerger widget, getters answer null, 0 or false and
 * setters do nothing.
 */
#include "gui/controls/behaviours/CQuiEmerger.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/widgets/seats/CWidgetSeatEmerger.h"

namespace {

// The place keeps its kind in four bits.
constexpr int32_t kLastReferenceKind = 15;

} // namespace

IQuiControl* CQuiEmerger::Create(IBDValueList*)
{
    return AttachNewControl<CQuiEmerger>(new (std::nothrow)
                                             CLQEmerger(static_cast<IGPWidgetImpl*>(nullptr), 1));
}

CQuiEmerger::CQuiEmerger(CLQEmerger* widget)
{
    AttachWidget(widget);
}

IGPWidgetSeat* CQuiEmerger::Impl::GetEmergerSeat()
{
    CLQEmerger* emerger = m_owner->Emerger();
    return emerger != nullptr ? emerger->GetEmergerSeat() : nullptr;
}

int32_t CQuiEmerger::Impl::GetReference(IGPWidget** widget)
{
    CLQEmerger* emerger = m_owner->Emerger();
    // Stays null without an emerger, so the caller's pointer is written in either case and keeps
    // no old value.
    IGPWidgetImpl* reference = nullptr;
    const int32_t kind = emerger != nullptr ? emerger->GetPlace(&reference) : 0;
    // A caller that wants only the kind may pass null.
    if (widget != nullptr)
        *widget = reference;
    return kind;
}

void CQuiEmerger::Impl::SetReferenceRect(const CGPRect* rect)
{
    CLQEmerger* emerger = m_owner->Emerger();
    if (emerger != nullptr && rect != nullptr)
        emerger->SetPlaceRect(*rect);
}

// Kinds the place cannot hold change nothing.
void CQuiEmerger::Impl::SetReference(int32_t kind, IGPWidget* widget)
{
    CLQEmerger* emerger = m_owner->Emerger();
    // The range is tested before the kind is narrowed to a byte, where 256 would turn into 0. So
    // 15 is passed on and 16 is dropped. A widget that is not an IGPWidgetImpl goes on as null.
    if (emerger != nullptr && kind >= 0 && kind <= kLastReferenceKind)
        emerger->SetPlaceWidget(static_cast<uint8_t>(kind), dynamic_cast<IGPWidgetImpl*>(widget));
}

void CQuiEmerger::Impl::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (CLQEmerger* emerger = m_owner->Emerger())
        emerger->SetPlaceMargins(left, top, right, bottom);
}

void CQuiEmerger::Impl::SetMarginsHV(int32_t horizontal, int32_t vertical)
{
    // For example, 4 and 2 give left 4, top 2, right 4 and bottom 2.
    SetMargins(horizontal, vertical, horizontal, vertical);
}

bool CQuiEmerger::Impl::GetSpareFlag()
{
    CLQEmerger* emerger = m_owner->Emerger();
    return emerger != nullptr && emerger->GetPlaceFlag();
}

void CQuiEmerger::Impl::SetSpareFlag(bool on)
{
    if (CLQEmerger* emerger = m_owner->Emerger())
        emerger->SetPlaceFlag(on);
}

void CQuiEmerger::Impl::Show()
{
    if (CLQEmerger* emerger = m_owner->Emerger())
        emerger->SetShown(true);
}

bool CQuiEmerger::Impl::IsShown()
{
    CLQEmerger* emerger = m_owner->Emerger();
    return emerger != nullptr && emerger->IsShown();
}

void CQuiEmerger::Impl::Hide()
{
    if (CLQEmerger* emerger = m_owner->Emerger())
        emerger->SetShown(false);
}
