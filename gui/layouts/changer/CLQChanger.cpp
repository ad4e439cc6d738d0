#include "gui/layouts/changer/CLQChanger.h"

#include <new>

#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/widgets/core/WidgetEventSender.h"

// note [changer events]
// A click fires its event 2 on the event target, the flip, so that event reaches the
// changer as one raised by the flip; a key fires it from the changer itself. Both are the
// click's own and stop here, as does the flip's page-changing event 17. The flip's
// page-changed event 18 becomes event 2 raised from the changer with the flip's sender and
// no bag, offered to the changer's subscribers and then its parents without coming back
// here. Any other event climbs as usual.

namespace {

// The step the face flip is bound with, and the argument of its binding.
constexpr uint32_t kChangerStep = 1;

RefPtr<CLKLayoutFlip> MakeChangerFace()
{
    return RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlip(true, false, 1));
}

} // namespace

CLQChanger::CLQChanger(bool bind, uint32_t initialCount)
    : CLQActionButton(MakeChangerFace().Get(), initialCount),
      m_flip(dynamic_cast<CLKLayoutFlip*>(GetInnerWidget()))
{
    if (bind && m_flip)
        (void)BindIncrement(m_flip.Get(), kChangerStep, true);
}

// The copied bindings still name the source's flip: the copy binds its own face instead.
CLQChanger::CLQChanger(CLQChanger& source, uint32_t initialCount)
    : CLQActionButton(source, initialCount), m_flip(dynamic_cast<CLKLayoutFlip*>(GetInnerWidget()))
{
    CWidgetChangeBindings* bindings = GetBindings();
    if (bindings == nullptr || !source.m_flip || !bindings->IsBound(source.m_flip.Get()))
        return;
    Unbind(source.m_flip.Get());
    if (m_flip)
        (void)BindIncrement(m_flip.Get(), kChangerStep, true);
}

IQXVObject* CLQChanger::Clone(uint32_t)
{
    return new (std::nothrow) CLQChanger(*this, 1);
}

// See note [changer events].
bool CLQChanger::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params, IQXVObject** result)
{
    IGPWidget2* raiser = record != nullptr ? record->raiser : nullptr;
    const bool fromFlip = m_flip && raiser == static_cast<IGPWidget2*>(m_flip.Get());
    if (code == kEventClick && (fromFlip || raiser == static_cast<IGPWidget2*>(this)))
        return true;
    if (fromFlip && code == kFlipEventChanging)
        return true;
    if (fromFlip && code == kFlipEventChanged) {
        RefPtr<IGPWidgetImpl> protector(this);
        (void)FireEvent(record->sender, kEventClick, nullptr, false);
        return true;
    }
    return CLQActionButton::RaiseEvent(record, code, params, result);
}
