#include "gui/layouts/popups/CLQPopup.h"

#include <new>

#include "GP/IGPPopupper.h"
#include "GP/WidgetStateRecord.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/popups/PopupperOwnerLink.h"

// note [popup behaviour]
//   input                                  | result
//   click, parents report enable state 1   | OpenPopup; handled, so no event 2
//   click, any other enable state          | nothing; handled all the same
//   hover delay over, open-on-hover set    | OpenPopup; no event 8
//   hover delay over, open-on-hover clear  | nothing; no event 8
// OpenPopup asks the service for the platform popupper of this widget (its id, the popup
// value, this widget as anchor) and shows it for the window at the window rectangle.
// With the close-flag check set the popupper must carry a popup setting whose close
// flag is clear. The enable state is the mark the parents' seats report; a chain where no
// seat answers counts as enabled, as for buttons.

namespace {

constexpr uint8_t kPopupEnabledState = 1;

uint8_t PopupEnableState(IGPWidgetImpl* widget)
{
    WidgetStateRecord state;
    widget->NotifyParentShort(kNoticeMark, &state, 0);
    return state.mark == 0 ? kPopupEnabledState : state.mark;
}

} // namespace

CLQPopup::CLQPopup(IGPPopupperProvider* popupper, uint32_t initialCount)
    : CLQWidgetPopup(nullptr, initialCount, kMouserEnabled), m_popupper(popupper)
{
    SetIgnorePresses(false);
}

CLQPopup::CLQPopup(CLQPopup& source, uint32_t initialCount)
    : CLQWidgetPopup(source, initialCount), m_popupValue(source.m_popupValue), m_popupper(source.m_popupper),
      m_ownsPopupper(false)
{
}

CLQPopup::~CLQPopup()
{
    LetGoOfPopupper();
}

// A service kept beyond this widget (taken by someone else) must not keep pointing into it.
void CLQPopup::LetGoOfPopupper()
{
    if (!m_ownsPopupper)
        return;
    if (auto* link = dynamic_cast<PopupperOwnerLink*>(m_popupper.Get()))
        link->OnOwnerGone();
}

IQXVObject* CLQPopup::Clone(uint32_t)
{
    return new (std::nothrow) CLQPopup(*this, 1);
}

void CLQPopup::SetPopupper(IGPPopupperProvider* popupper)
{
    if (popupper == m_popupper.Get())
        return;
    LetGoOfPopupper();
    m_popupper = popupper;
    m_ownsPopupper = true;
}

void CLQPopup::SetOpenOnHover(bool open)
{
    SetHoverDelay(open ? kPopupHoverDelay : 0);
    PutBit(StateOptions(), kPopupOpenOnHover, open);
}

IGPPopupper* CLQPopup::GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context)
{
    if (!m_popupper)
        return nullptr;
    WindowWidgetContext* own = GetWindowContext();
    if (window != nullptr)
        *window = own != nullptr ? own->gpWindow : nullptr;
    if (rect != nullptr && own != nullptr)
        *rect = own->windowRect;
    if (context != nullptr)
        *context = own;
    // The service may let go of this widget's last outside reference.
    RefPtr<IGPPopupperProvider> service(m_popupper);
    return service->GetGPPopupper(GetId(), static_cast<int32_t>(m_popupValue), this);
}

bool CLQPopup::AcceptPopup(IGPPopupper* popupper, IGPWindow*, WindowWidgetContext*)
{
    if (!GetCheckCloseFlag())
        return true;
    // Only the shared popupper carries a popup setting.
    auto* shared = dynamic_cast<IGPPopupperImpl*>(popupper);
    return shared != nullptr && !shared->GetSetting().GetCloseFlag();
}

// See note [popup behaviour].
bool CLQPopup::OnClickAction(IGPWindow*, CWidgetInputEvent*, const CGPPoint*)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (PopupEnableState(this) == kPopupEnabledState)
        (void)OpenPopup(nullptr);
    return true;
}

void CLQPopup::OnHover()
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (GetOpenOnHover())
        (void)OpenPopup(nullptr);
}
