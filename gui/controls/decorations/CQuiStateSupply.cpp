/*
 * Lets a control read and change the supplier, user value, two delays and polling flag of a
 * state-supply widget. The inner object stores none of these; it fetches the widget through
 * Supply() on each call and forwards to it. Without a widget the getters give null, 0 or false and
 * the setters do nothing. Both delays pass through DelayBits on their way down.
 */
#include "gui/controls/decorations/CQuiStateSupply.h"

#include <new>

#include "gui/controls/ControlCreation.h"

namespace {

// The low 12 bits a delay keeps (5000 gives 904).
uint16_t DelayBits(int32_t delay)
{
    // The cast to unsigned comes first so that a negative delay wraps in a defined way: -1 gives
    // 4095. Values are masked, not clamped, so 4096 gives 0.
    return static_cast<uint16_t>(static_cast<uint32_t>(delay) & 0xFFFu);
}

} // namespace

IQuiControl* CQuiStateSupply::Create(IBDValueList*)
{
    return AttachNewControl<CQuiStateSupply>(new (std::nothrow) CLQStateSupply(nullptr, 1));
}

CQuiStateSupply::CQuiStateSupply(CLQStateSupply* widget)
{
    AttachWidget(widget);
}

IGPStateSupplier* CQuiStateSupply::Impl::GetStateSupplier()
{
    CLQStateSupply* supply = m_owner->Supply();
    return supply != nullptr ? supply->GetStateSource() : nullptr;
}

void CQuiStateSupply::Impl::SetStateSupplier(IGPStateSupplier* supplier)
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->SetStateSource(supplier);
}

uint32_t CQuiStateSupply::Impl::GetSupplierValue()
{
    CLQStateSupply* supply = m_owner->Supply();
    return supply != nullptr ? supply->GetUserValue() : 0;
}

void CQuiStateSupply::Impl::SetSupplierValue(uint32_t value)
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->SetUserValue(value);
}

uint16_t CQuiStateSupply::Impl::GetFirstDelay()
{
    CLQStateSupply* supply = m_owner->Supply();
    return supply != nullptr ? supply->GetDelay1() : 0;
}

void CQuiStateSupply::Impl::SetFirstDelay(int32_t delay)
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->SetDelay1(DelayBits(delay));
}

void CQuiStateSupply::Impl::ResetFirstTimeout()
{
    // Both resets use the same widget call; only the timer constant tells them apart.
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->ResetFired(kStateSupplyTimer1);
}

uint16_t CQuiStateSupply::Impl::GetSecondDelay()
{
    CLQStateSupply* supply = m_owner->Supply();
    return supply != nullptr ? supply->GetDelay2() : 0;
}

void CQuiStateSupply::Impl::SetSecondDelay(int32_t delay)
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->SetDelay2(DelayBits(delay));
}

void CQuiStateSupply::Impl::ResetSecondTimeout()
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->ResetFired(kStateSupplyTimer2);
}

bool CQuiStateSupply::Impl::GetPolling()
{
    CLQStateSupply* supply = m_owner->Supply();
    // Polling is one bit of the options word, so it is masked out and compared with 0.
    return supply != nullptr && (supply->GetOptions() & kStateSupplyPolling) != 0;
}

void CQuiStateSupply::Impl::SetPolling(bool polling)
{
    if (CLQStateSupply* supply = m_owner->Supply())
        supply->SetPolling(polling);
}
