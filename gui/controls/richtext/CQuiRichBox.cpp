/*
 * Makes a rich box widget reachable by typed calls and by name. A name is looked up in this kind's
 * table first and goes on to the box base when the table does not know it. The handlers check the
 * arguments, find the control's rich box interface and call its setters, which forward to the
 * widget. The control keeps no copy of the values: without a rich box widget the getters answer
 * zero or null and the setters do nothing. Saving writes the names the property handlers read, so
 * a saved form can be applied again.
 */
#include "gui/controls/richtext/CQuiRichBox.h"

#include <algorithm>
#include <new>
#include <string>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/object/CastPreferring.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/text/rich/CLQRichBox.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/keywords/KeywordParsers.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Intervals are 16-bit: a wider value by name keeps to their range.
int16_t IntervalOf(IBDValue* value)
{
    // The clamp works on 32 bits before the cast, so 40000 becomes 32767 instead of wrapping to
    // -25536.
    return static_cast<int16_t>(std::clamp<int32_t>(value->GetInt(), INT16_MIN, INT16_MAX));
}

// The one argument of the kind, or the status that refuses the list.
int OneArgument(IBDValueList* arguments, int16_t kind, IBDValue** value)
{
    // A wrong count leaves *value untouched, while a wrong kind still sets it, so callers go by
    // the status and not by the pointer.
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    *value = arguments->GetFirst();
    return *value != nullptr && (*value)->GetType() == kind ? kCallDone : kCallBadArgumentKind;
}

// An int value through the setter, as a method with one argument or as a property.
int IntervalMethod(IQuiControl* control, IBDValueList* arguments, void (IQuiRichBox::*setter)(int16_t))
{
    IBDValue* value = nullptr;
    const int status = OneArgument(arguments, kValueInt, &value);
    IQuiRichBox* box = CQuiRichBox::InterfaceOf(control);
    if (status == kCallDone && box != nullptr)
        (box->*setter)(IntervalOf(value));
    // The status speaks of the arguments alone: for a control that is no rich box nothing is set,
    // yet a good argument still gives kCallDone.
    return status;
}

// Unlike the method, the property also takes a flagged value of any kind: a saved form
// gives it back as text.
int IntervalProperty(IQuiControl* control, IBDValue* value, void (IQuiRichBox::*setter)(int16_t))
{
    // An unflagged value that is not an int is refused here, before the control is looked at; a
    // flagged one goes on to GetInt whatever its kind.
    if (value == nullptr || (value->GetType() != kValueInt && !value->GetFlag()))
        return kCallBadArgumentKind;
    if (IQuiRichBox* box = CQuiRichBox::InterfaceOf(control))
        (box->*setter)(IntervalOf(value));
    return kCallDone;
}

int SetHorzIntervalMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return IntervalMethod(control, arguments, &IQuiRichBox::SetHorzInterval);
}

int SetVertIntervalMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return IntervalMethod(control, arguments, &IQuiRichBox::SetVertInterval);
}

int HorzIntervalProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return IntervalProperty(control, value, &IQuiRichBox::SetHorzInterval);
}

int VertIntervalProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return IntervalProperty(control, value, &IQuiRichBox::SetVertInterval);
}

// A keyword that names no wrap mode is refused as a value of another kind, and nothing
// changes.
int ApplyWrap(IQuiControl* control, uint8_t mode, int32_t count)
{
    if (mode == 0)
        return kCallBadArgumentKind;
    if (IQuiRichBox* box = CQuiRichBox::InterfaceOf(control))
        box->SetWrap(mode, count);
    return kCallDone;
}

// (int count, string mode keyword).
int SetWrapMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    if (arguments == nullptr || arguments->GetCount() != 2)
        return kCallBadArgumentCount;
    // A null position starts the walk at the first value, and each GetNext moves it on, so the two
    // reads must stay in this order: count, then mode.
    BDPosition position = nullptr;
    IBDValue* count = arguments->GetNext(&position);
    IBDValue* mode = arguments->GetNext(&position);
    if (count == nullptr || mode == nullptr || count->GetType() != kValueInt ||
        mode->GetType() != kValueString)
        return kCallBadArgumentKind;
    // The method takes the count before the mode, the reverse of the property's text, but both end
    // in ApplyWrap and so refuse an unknown keyword alike.
    return ApplyWrap(control, ParseCountModeKeyword(mode->GetString()), count->GetInt());
}

// "mode" or "mode:count".
int WrapProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (value == nullptr || value->GetType() != kValueString)
        return kCallBadArgumentKind;
    // Starts at zero so that a text with a mode and no count still hands on a defined value.
    int32_t count = 0;
    const uint8_t mode = ParseCountModeWithValue(value->GetString(), &count);
    return ApplyWrap(control, mode, count);
}

void RegisterRichBoxMethods(IQuiConfiger* table)
{
    table->AddMethod("SetHorzInterval", SetHorzIntervalMethod);
    table->AddMethod("SetVertInterval", SetVertIntervalMethod);
    table->AddMethod("SetWrap", SetWrapMethod);
}

// These names must match the ones SaveProperties writes, or a saved form would no longer reach its
// handlers.
void RegisterRichBoxProperties(IQuiConfiger* table)
{
    table->AddProperty("horz_interval", HorzIntervalProperty);
    table->AddProperty("vert_interval", VertIntervalProperty);
    table->AddProperty("wrap", WrapProperty);
}

} // namespace

IQuiControl* CQuiRichBox::Create(IBDValueList*)
{
    return AttachNewControl<CQuiRichBox>(new (std::nothrow) CLQRichBox());
}

CQuiRichBox::CQuiRichBox(CLQRichBox* widget) : m_table(HoldBaseTable("rich_box"))
{
    AttachWidget(widget);
}

IQuiRichBox* CQuiRichBox::InterfaceOf(IQuiControl* control)
{
    return CastPreferring<IQuiRichBox, CQuiRichBoxImpl>(control);
}

// The cast gives null both when no widget is attached and when the widget is of another kind, so
// one test in the caller covers both.
CLQRichBox* CQuiRichBox::RichBox() const
{
    return dynamic_cast<CLQRichBox*>(GetWidget());
}

int CQuiRichBox::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // The handlers are given the inner control, because that is the object that implements
    // IQuiRichBox.
    const int status =
        SetKindProperty(m_table.Get(), RegisterRichBoxProperties, name, &m_inner, value, extra);
    // Only kCallNoProperty moves on to the base. A known name with a refused value, such as "wrap"
    // with an unknown keyword, returns its kCallBadArgumentKind and the base is not asked.
    return status != kCallNoProperty ? status : CQuiBoxBase::SetPropertyByName(name, value, extra);
}

int CQuiRichBox::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                  uintptr_t extra)
{
    const int status =
        CallKindMethod(m_table.Get(), RegisterRichBoxMethods, name, &m_inner, arguments, result, extra);
    // The same rule as for properties: a known method called with a wrong argument count reports
    // that, and no base method of the same name runs in its place.
    return status != kCallNoMethod ? status : CQuiBoxBase::CallMethodByName(name, arguments, result, extra);
}

// The horizontal interval is what the widget calls its spacing; the vertical one is its line
// interval.
int16_t CQuiRichBox::CQuiRichBoxImpl::GetHorzInterval()
{
    CLQRichBox* box = m_owner->RichBox();
    return box != nullptr ? box->GetSpacing() : 0;
}

void CQuiRichBox::CQuiRichBoxImpl::SetHorzInterval(int16_t interval)
{
    if (CLQRichBox* box = m_owner->RichBox())
        box->SetSpacing(interval);
}

int16_t CQuiRichBox::CQuiRichBoxImpl::GetVertInterval()
{
    CLQRichBox* box = m_owner->RichBox();
    return box != nullptr ? box->GetLineInterval() : 0;
}

void CQuiRichBox::CQuiRichBoxImpl::SetVertInterval(int16_t interval)
{
    if (CLQRichBox* box = m_owner->RichBox())
        box->SetLineInterval(interval);
}

void CQuiRichBox::CQuiRichBoxImpl::GetWrap(uint8_t* mode, int32_t* count)
{
    CLQRichBox* box = m_owner->RichBox();
    // Either output may be null. One that is given is written even without a widget, as 0, so the
    // caller does not read an unset value.
    if (mode != nullptr)
        *mode = box != nullptr ? box->GetWrapMode() : 0;
    if (count != nullptr)
        *count = box != nullptr ? box->GetWrapCount() : 0;
}

void CQuiRichBox::CQuiRichBoxImpl::SetWrap(uint8_t mode, int32_t count)
{
    if (CLQRichBox* box = m_owner->RichBox())
        box->SetWrap(mode, count);
}

void CQuiRichBox::CQuiRichBoxImpl::SetWrapOptions(bool first, bool second)
{
    // Both options are passed on at each call, so a caller who wants to change one has to give the
    // present state of the other too.
    if (CLQRichBox* box = m_owner->RichBox()) {
        box->SetWrapOption(kRichBoxSpread, first);
        box->SetWrapOption(kRichBoxSpreadBetween, second);
    }
}

void CQuiRichBox::CQuiRichBoxImpl::SetIntervals(int16_t horizontal, int16_t vertical)
{
    SetHorzInterval(horizontal);
    SetVertInterval(vertical);
}

void CQuiRichBox::CQuiRichBoxImpl::SetSeatOption(IGPWidgetSeat* seat, bool on)
{
    CLQRichBox* box = m_owner->RichBox();
    // Only a seat owned by this box is changed. The box is converted to IGPWidget2 for the
    // comparison, so that both sides are pointers to the same base.
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    // Bit 5 of the seat's flag byte is the direction-spacer bit.
    if (box != nullptr && impl != nullptr && impl->GetOwner() == static_cast<IGPWidget2*>(box))
        impl->SetDirectionSpacer(on);
}

// The flag that picks the ellipsis goes to the widget unchanged, here and in the seat and control
// methods below, so calls about one ellipsis must use the same value.
uint8_t CQuiRichBox::CQuiRichBoxImpl::GetEllipsisByte(bool first)
{
    CLQRichBox* box = m_owner->RichBox();
    return box != nullptr ? box->GetEllipsisMode(first) : 0;
}

void CQuiRichBox::CQuiRichBoxImpl::SetEllipsisByte(bool first, uint8_t mode)
{
    if (CLQRichBox* box = m_owner->RichBox())
        box->SetEllipsisMode(first, mode);
}

IGPWidgetSeat* CQuiRichBox::CQuiRichBoxImpl::GetEllipsisSeat(bool first)
{
    CLQRichBox* box = m_owner->RichBox();
    return box != nullptr ? box->GetEllipsisSeat(first) : nullptr;
}

IQuiControl* CQuiRichBox::CQuiRichBoxImpl::GetEllipsisControl(bool first)
{
    CLQRichBox* box = m_owner->RichBox();
    // The box holds a widget and not a control, so the control is found from it here, and the
    // setter turns a control into its widget.
    return box != nullptr ? ControlFromWidget(box->GetEllipsisWidget(first), false) : nullptr;
}

void CQuiRichBox::CQuiRichBoxImpl::SetEllipsisControl(bool first, IQuiControl* control)
{
    if (CLQRichBox* box = m_owner->RichBox())
        box->SetEllipsisWidget(first, WidgetFromControl(control));
}

void CQuiRichBox::CQuiRichBoxImpl::SaveProperties(IBDPropBag* properties)
{
    CQuiBoxBaseInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    // Widened to 32 bits because SetInt is given the address of an int32_t.
    const int32_t horizontal = GetHorzInterval();
    const int32_t vertical = GetVertInterval();
    properties->SetInt("horz_interval", &horizontal);
    properties->SetInt("vert_interval", &vertical);
    uint8_t mode = 0;
    int32_t count = 0;
    GetWrap(&mode, &count);
    // A mode that has no keyword is left out, since WrapProperty could not read it back.
    if (const char* keyword = CountModeKeywordOf(mode)) {
        // The count is written even when it is 0: a keyword k with the count 3 is saved as "k:3",
        // with the count 0 as "k:0".
        const std::string wrap = std::string(keyword) + ":" + std::to_string(count);
        properties->SetString("wrap", wrap.c_str(), BDSetMode::Replace);
    }
}
