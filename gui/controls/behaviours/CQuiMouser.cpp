#include "gui/controls/behaviours/CQuiMouser.h"

#include <new>

#include "gui/controls/ControlCreation.h"

namespace {

// The widget keeps the delay as a signed byte, where 0 or less means none: larger delays
// keep to its longest one rather than turn into none.
constexpr uint8_t kLongestHoverDelay = 127;

} // namespace

IQuiControl* CQuiMouser::Create(IBDValueList*)
{
    return AttachNewControl<CQuiMouser>(new (std::nothrow) CLQMouser(nullptr, 1, kMouserEnabled));
}

CQuiMouser::CQuiMouser(CLQMouser* widget)
{
    AttachWidget(widget);
}

bool CQuiMouser::Impl::HasOption(uint8_t bit)
{
    CLQMouser* mouser = m_owner->Mouser();
    return mouser != nullptr && (mouser->GetMouseOptions() & bit) != 0;
}

void CQuiMouser::Impl::SetIgnoreButtons(bool ignore)
{
    if (CLQMouser* mouser = m_owner->Mouser())
        mouser->SetIgnorePresses(ignore);
}

// The button's flags with the argument inverted: on enter is the hover cursor's.
bool CQuiMouser::Impl::GetKeepCursor(bool onEnter)
{
    CLQMouser* mouser = m_owner->Mouser();
    return mouser != nullptr && mouser->GetCursorSuppressed(!onEnter);
}

void CQuiMouser::Impl::SetKeepCursor(bool onEnter, bool keep)
{
    if (CLQMouser* mouser = m_owner->Mouser())
        mouser->SetCursorSuppressed(!onEnter, keep);
}

void CQuiMouser::Impl::SetPassInput(bool pass)
{
    if (CLQMouser* mouser = m_owner->Mouser())
        mouser->SetPassOn(pass);
}

void CQuiMouser::Impl::SetShareMouse(bool share)
{
    if (CLQMouser* mouser = m_owner->Mouser())
        mouser->SetFollowOuter(share);
}

uint8_t CQuiMouser::Impl::GetHoverDelay()
{
    CLQMouser* mouser = m_owner->Mouser();
    return mouser != nullptr ? static_cast<uint8_t>(mouser->GetHoverDelay()) : 0;
}

void CQuiMouser::Impl::SetHoverDelay(uint8_t delay)
{
    if (CLQMouser* mouser = m_owner->Mouser())
        mouser->SetHoverDelay(static_cast<int8_t>(delay > kLongestHoverDelay ? kLongestHoverDelay : delay));
}
