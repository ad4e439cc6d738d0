#include "gui/layouts/radio/CLQRadioBase.h"

#include <new>

#include "BD/IBDValue.h"
#include "GP/IGPWidget2Chooser.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [radio]
// The group is the radio's own chooser, or the first one a radio above it answers while
// walking up the parents (an open-shut head inside a radio group, for instance). The
// chooser keeps exactly one seat: selecting the radio's seat lets the former one go (its
// widget is told value 0) and tells this one value 1. Selection at arrangement goes
// without notice, so that arranging raises no events; a click selects with notice. A
// click on a disabled radio selects nothing and raises no click event, as a disabled
// button does.

namespace {

// The enable state the parents report for an enabled button.
constexpr uint8_t kRadioEnabledState = 1;

} // namespace

CLQRadioBase::CLQRadioBase(IGPWidgetImpl* inner, uint32_t initialCount) : CLQActionButton(inner, initialCount)
{
}

CLQRadioBase::CLQRadioBase(CLQRadioBase& source, uint32_t initialCount)
    : CLQActionButton(source, initialCount), m_group(source.m_group)
{
}

IQXVObject* CLQRadioBase::Clone(uint32_t)
{
    return new (std::nothrow) CLQRadioBase(*this, 1);
}

IGPWidget2Chooser* CLQRadioBase::GetRadioGroup()
{
    if (m_group != nullptr)
        return m_group;
    for (IGPWidget2* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        auto* radio = dynamic_cast<CLQRadioBase*>(parent);
        if (radio == nullptr)
            continue;
        if (IGPWidget2Chooser* group = radio->GetRadioGroup())
            return group;
    }
    return nullptr;
}

void CLQRadioBase::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (IsChecked()) {
        RefPtr<IGPWidget2Chooser> group(GetRadioGroup());
        IGPWidgetSeatImpl* seat = GetEnclosingSeat();
        if (group && seat != nullptr) {
            RefPtr<IGPWidgetImpl> protector(this);
            group->Select(seat, false);
        }
    }
    CLQActionButton::DoHorzArrange(context, parent);
}

bool CLQRadioBase::OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point)
{
    // The group stays while it tells the radios, whatever their handlers let go.
    RefPtr<IGPWidget2Chooser> group(GetRadioGroup());
    if (!group)
        return CLQActionButton::OnClickAction(window, event, point);
    if (QueryEnableState() != kRadioEnabledState)
        return true;
    if (IGPWidgetSeatImpl* seat = GetEnclosingSeat()) {
        RefPtr<IGPWidgetImpl> protector(this);
        group->Select(seat, true);
    }
    return false;
}

void CLQRadioBase::ReportState(uint32_t kind, IBDValue* receiver)
{
    if (kind != kRadioStateKind || receiver == nullptr)
        return;
    const uint8_t state = GetStateByte();
    receiver->SetByte(&state);
}

void CLQRadioBase::AcceptState(uint32_t kind, IBDValue* sender)
{
    if (kind == kRadioStateKind && sender != nullptr)
        SetStateByte(sender->GetByte());
}
