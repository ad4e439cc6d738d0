/*
 * Exposes a box layout to callers as a control: its layouter, gap, item weights, options and
 * ellipsis item. A call or property given by name is looked up in the "box" table first and goes
 * to the base class when that table lacks the name. The handlers registered here cast the control
 * back to IQuiBox, so they end in the same Impl methods as a direct call. Impl keeps no copy of
 * the layout's state: its accessors fetch the layout from the owner at each call, and without one
 * the getters answer 0, false or null and the setters change nothing.
 */
#include "gui/controls/scrolling/CQuiBox.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "QUI/IQuiConfiger.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"

namespace {

// Shared by the "SetInterval" method and the "interval" property, so both narrow the number alike:
// only the low 16 bits are kept, and 70000 arrives as 4464. A control that is not an IQuiBox is
// left alone.
void ApplyBoxInterval(IQuiControl* control, int32_t interval)
{
    if (auto* box = dynamic_cast<IQuiBox*>(control))
        box->SetInterval(static_cast<int16_t>(interval));
}

int BoxSetIntervalMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneIntMethod(control, arguments, ApplyBoxInterval);
}

int BoxIntervalProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return OneIntProperty(control, value, ApplyBoxInterval);
}

void RegisterBoxMethods(IQuiConfiger* table)
{
    table->AddMethod("SetInterval", BoxSetIntervalMethod);
}

void RegisterBoxProperties(IQuiConfiger* table)
{
    table->AddProperty("interval", BoxIntervalProperty);
}

} // namespace

IQuiControl* CQuiBox::Create(IBDValueList* arguments)
{
    const auto firstByte = static_cast<uint8_t>(GetFirstArgChar(arguments));
    // The nothrow form turns a failed allocation into a null pointer instead of an exception, and
    // that pointer goes on to AttachNewControl.
    return AttachNewControl<CQuiBox>(new (std::nothrow) CLKLayoutBox(firstByte, 1));
}

// The reference taken here keeps the table alive for the lookups by name that follow.
CQuiBox::CQuiBox(CLKLayoutBox* box) : m_kindTable(HoldKindTable("box"))
{
    AttachWidget(box);
}

int CQuiBox::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // Only kCallNoProperty passes the name on to the base class. Any other status, a failure
    // included, is final, so a property handled here is not applied a second time by the base.
    const int status =
        SetKindProperty(m_kindTable.Get(), RegisterBoxProperties, name, GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiBoxBase::SetPropertyByName(name, value, extra);
}

int CQuiBox::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    // The same rule as for properties, with kCallNoMethod as the sign to go on. GetInner() is
    // passed because it is the object that implements IQuiBox, which the handler's cast needs.
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterBoxMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiBoxBase::CallMethodByName(name, arguments, result, extra);
}

IGPLayouterBox* CQuiBox::Impl::GetLayouter()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->EnsureLayouter() : nullptr;
}

void CQuiBox::Impl::SetLayouter(IGPLayouterBox* layouter)
{
    CLKLayoutBox* box = m_owner->Box();
    // Setting the layouter already in place returns early and so asks for no new arrange; this
    // also covers null on a box that has none.
    if (box == nullptr || box->GetLayouter() == layouter)
        return;
    box->SetLayouter(layouter);
    (void)box->RequestArrange();
}

int16_t CQuiBox::Impl::GetInterval()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetSpacing() : 0;
}

void CQuiBox::Impl::SetInterval(int16_t interval)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetSpacing(interval);
}

uint8_t CQuiBox::Impl::GetSeatWeight(IGPWidgetSeat* seat)
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetSeatWeight(SeatImplOf(seat)) : 0;
}

void CQuiBox::Impl::SetSeatWeight(IGPWidgetSeat* seat, uint8_t weight)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetSeatWeight(SeatImplOf(seat), weight);
}

bool CQuiBox::Impl::GetBoxOptionA()
{
    CLKLayoutBox* box = m_owner->Box();
    // Tests a single bit, so other options set beside it do not affect the answer.
    return box != nullptr && (box->GetOptions() & kBoxKeepMarkedRect) != 0;
}

void CQuiBox::Impl::SetBoxOptionA(bool option)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetKeepMarkedRect(option);
}

bool CQuiBox::Impl::GetBoxOptionB()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr && (box->GetOptions() & kBoxChooserEnabled) == 0;
}

void CQuiBox::Impl::SetBoxOptionB(bool option)
{
    CLKLayoutBox* box = m_owner->Box();
    if (box == nullptr)
        return;
    box->SetChooserEnabled(option ? 1 : 0);
    (void)box->RequestArrange();
}

uint8_t CQuiBox::Impl::GetEllipsisByte()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetEllipsisMode(true) : 0;
}

void CQuiBox::Impl::SetEllipsisByte(uint8_t mode)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetEllipsisMode(true, mode);
}

IGPWidgetSeat* CQuiBox::Impl::GetEllipsisSeat()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetEllipsisSeat(true) : nullptr;
}

IQuiControl* CQuiBox::Impl::GetEllipsisControl()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? ControlFromWidget(box->GetEllipsisWidget(true), false) : nullptr;
}

bool CQuiBox::Impl::SetEllipsisControl(IQuiControl* control)
{
    CLKLayoutBox* box = m_owner->Box();
    if (box == nullptr)
        return false;
    IGPWidgetImpl* widget = WidgetFromControl(control);
    box->SetEllipsisWidget(true, widget);
    // The answer comes from reading the widget back, so true means that the box really holds it. A
    // control that yields no widget is still passed to the box as null, but the answer is then
    // false.
    return widget != nullptr && box->GetEllipsisWidget(true) == widget;
}

bool CQuiBox::Impl::IsAutoSize()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr && box->IsAutoSize();
}

void CQuiBox::Impl::SetAutoSize(bool autoSize)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetAutoSize(autoSize);
}

bool CQuiBox::Impl::GetBoxOptionC()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr && box->IsOut();
}

IQuiControlIterator* CQuiBox::Impl::CreateItemIterator(int32_t flag, int32_t)
{
    // The second parameter is not used. The flag's bits pass through as an unsigned number, so -1
    // becomes 0xFFFFFFFF.
    return m_owner->NewChildIterator(static_cast<uint32_t>(flag));
}

void CQuiBox::Impl::SaveProperties(IBDPropBag* properties)
{
    // The base runs first and gets the bag even when it is null; the test below guards only the
    // write made here.
    CQuiBoxBaseInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    const int32_t interval = GetInterval();
    properties->SetInt("interval", &interval);
}
