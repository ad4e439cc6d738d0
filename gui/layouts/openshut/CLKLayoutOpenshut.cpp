#include "gui/layouts/openshut/CLKLayoutOpenshut.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/openshut/CLQOpenshutRadio.h"
#include "gui/widgets/core/WidgetEventSender.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [openshut events]
// Events climbing into the section from its toggle with code 2 (the toggle's click, or one
// fired on the toggle's look) stop here: pressing the toggle is not news to the
// application, the change of page is. The flip's own page events 17 and 18 become the
// section's 13 and 14, raised from the section with the flip's sender and a bag whose
// "is_open" tells the state after the change (the flip stores its new index before it
// announces the change), offered to the section's subscribers and then its parents; the
// flip's events stop here. Before event 14 the toggle takes the page as its value, since
// the flip also turns by its own keys. Every other event climbs as usual.

namespace {

// The size mode that lets a seat take the room the box hands it.
constexpr uint8_t kOpenshutFillMode = 7;
// The toggle's binding to the flip: one page per press.
constexpr uint32_t kOpenshutStep = 1;

} // namespace

CLKLayoutOpenshut::CLKLayoutOpenshut(uint32_t value, uint32_t initialCount)
    : CLKLayoutBox(0, initialCount), m_value(value)
{
    SetDirection(static_cast<uint8_t>(value));
    auto toggle = RefPtr<CLQOpenshutRadio>::Adopt(new (std::nothrow) CLQOpenshutRadio(nullptr, 1));
    auto flip = RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlip(false, false, 1));
    if (!toggle || !flip)
        return;
    toggle->SetStateByte(0);
    (void)flip->AppendEmptySeat();
    (void)flip->AppendEmptySeat();
    if (IGPWidgetSeatImpl* seat = InsertChild(toggle.Get(), false))
        seat->SetHorzMode(kOpenshutFillMode, 0);
    if (IGPWidgetSeatImpl* seat = InsertChild(flip.Get(), false)) {
        seat->SetHorzMode(kOpenshutFillMode, 0);
        seat->SetVertMode(kOpenshutFillMode, 0);
    }
    (void)toggle->BindIncrement(flip.Get(), kOpenshutStep, true);
}

// The copied toggle's bindings still name the source's flip: it binds its own instead.
CLKLayoutOpenshut::CLKLayoutOpenshut(CLKLayoutOpenshut& source, uint32_t initialCount)
    : CLKLayoutBox(source, initialCount), m_value(source.m_value)
{
    CLQOpenshutRadio* toggle = GetToggle();
    CLKLayoutFlip* sourceFlip = source.GetFlip();
    if (toggle == nullptr || sourceFlip == nullptr)
        return;
    CWidgetChangeBindings* bindings = toggle->GetBindings();
    if (bindings == nullptr || !bindings->IsBound(sourceFlip))
        return;
    toggle->Unbind(sourceFlip);
    if (CLKLayoutFlip* flip = GetFlip())
        (void)toggle->BindIncrement(flip, kOpenshutStep, true);
}

IQXVObject* CLKLayoutOpenshut::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutOpenshut(*this, 1);
}

CLQOpenshutRadio* CLKLayoutOpenshut::GetToggle()
{
    return dynamic_cast<CLQOpenshutRadio*>(GetFirstWidget());
}

CLKLayoutFlip* CLKLayoutOpenshut::GetFlip()
{
    return dynamic_cast<CLKLayoutFlip*>(GetLastWidget());
}

bool CLKLayoutOpenshut::IsOpen()
{
    CLKLayoutFlip* flip = GetFlip();
    return flip == nullptr || flip->GetIndex() == kOpenshutOpenPage;
}

void CLKLayoutOpenshut::SetOpen(bool open)
{
    const int32_t page = open ? kOpenshutOpenPage : kOpenshutShutPage;
    RefPtr<IGPWidgetImpl> protector(this);
    if (CLKLayoutFlip* flip = GetFlip())
        (void)flip->SetCurrent(page, true);
    // The action button's own setter: the toggle's reads the value as open or shut.
    if (CLQOpenshutRadio* toggle = GetToggle())
        toggle->CLQActionButton::SetValue(page, true);
}

IGPWidgetSeatImpl* CLKLayoutOpenshut::GetBodySeat()
{
    CLKLayoutFlip* flip = GetFlip();
    return flip != nullptr ? flip->GetSeatAt(kOpenshutOpenPage) : nullptr;
}

IGPWidgetImpl* CLKLayoutOpenshut::GetBody()
{
    CLKLayoutFlip* flip = GetFlip();
    return flip != nullptr ? flip->GetWidgetAt(kOpenshutOpenPage) : nullptr;
}

void CLKLayoutOpenshut::SetBody(IGPWidgetImpl* widget)
{
    CLKLayoutFlip* flip = GetFlip();
    if (flip == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (widget != nullptr) {
        flip->SetWidgetAt(kOpenshutOpenPage, widget);
        return;
    }
    IGPWidgetSeatImpl* seat = flip->GetSeatAt(kOpenshutOpenPage);
    if (seat != nullptr && seat->GetWidget() != nullptr) {
        auto former = RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget());
    }
}

void CLKLayoutOpenshut::RaiseInstead(uint32_t code, IGPWidget2* sender)
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        const bool open = IsOpen();
        bag->SetBool("is_open", &open);
    }
    (void)FireEvent(sender, code, bag.Get(), false);
}

// See note [openshut events].
bool CLKLayoutOpenshut::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                                   IQXVObject** result)
{
    if (record != nullptr && record->cameThrough != nullptr) {
        IGPWidget2* flip = GetFlip();
        IGPWidget2* toggle = GetToggle();
        if (code == kEventClick && toggle != nullptr && record->cameThrough == toggle)
            return true;
        if (flip != nullptr && record->raiser == flip && record->cameThrough == flip) {
            if (code == kFlipEventChanging) {
                RaiseInstead(kOpenshutEventChanging, record->sender);
                return true;
            }
            if (code == kFlipEventChanged) {
                // The flip may have turned by its keys: the toggle's value follows the page
                // now, so that its next press steps from the page shown. Pushed back, the
                // page the flip stands on moves nothing.
                CLQOpenshutRadio* own = GetToggle();
                const int32_t page = GetFlip()->GetIndex();
                if (own != nullptr && own->GetBindings() != nullptr &&
                    own->GetBindings()->GetList(0).value != page) {
                    RefPtr<IGPWidgetImpl> protector(this);
                    own->CLQActionButton::SetValue(page, false);
                }
                RaiseInstead(kOpenshutEventChanged, record->sender);
                return true;
            }
        }
    }
    return CLKLayoutBox::RaiseEvent(record, code, params, result);
}
