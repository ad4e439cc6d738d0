/*
 * Exposes a flip layout as a control whose pages can be added, replaced, removed and played in
 * sequence. Creation picks one of two layout classes, and from then on both are used through the
 * common CLKLayoutFlip type. Pages arrive as controls and are turned into widgets for the layout;
 * on the way out a widget is turned back into its control. The only name registered here is the
 * method "AddItem"; other method names go to the base class. Without a layout the getters answer
 * null or false and the other calls do nothing.
 */
#include "gui/controls/scrolling/CQuiFlip.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/flip/CLKLayoutFlipOutside.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A form file's page: the object's control as the last page, its seat answered.
int FlipAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    // A page added by name goes in with the value 0 and userValue false, since the lambda passes
    // on nothing but the control.
    return AddItemByName<IQuiFlip>(control, arguments, result, [](IQuiFlip* flip, IQuiControl* page) {
        return flip->AddItem(page, 0, false);
    });
}

void RegisterFlipMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", FlipAddItemMethod);
}

// Both branches return the base type, so the caller need not know which kind was made. The result
// is null when the allocation fails.
CLKLayoutFlip* MakeFlipLayout(bool outside)
{
    if (outside)
        return new (std::nothrow) CLKLayoutFlipOutside(true, 1);
    return new (std::nothrow) CLKLayoutFlip(true, false, 1);
}

} // namespace

IQuiControl* CQuiFlip::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiFlip>(MakeFlipLayout(GetFirstArgBool(arguments)));
}

CQuiFlip::CQuiFlip(CLKLayoutFlip* flip) : m_kindTable(HoldKindTable("flip"))
{
    AttachWidget(flip);
}

int CQuiFlip::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    // A status other than kCallNoMethod ends the search, even when it reports a failure; the base
    // class is asked only about names this table lacks.
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterFlipMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiFlipBase::CallMethodByName(name, arguments, result, extra);
}

IGPWidgetSeat* CQuiFlip::Impl::AddItem(IQuiControl* control, uint16_t value, bool userValue)
{
    CLKLayoutFlip* flip = m_owner->Flip();
    if (flip == nullptr)
        return nullptr;
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // Without a control the page is an empty seat, which keeps no value.
    return widget != nullptr ? flip->InsertChildTimed(widget, value, userValue) : flip->AppendEmptySeat();
}

// Unlike AddItem, this makes no separate case of a control without a widget: the null widget goes
// to the layout together with the value.
IGPWidgetSeat* CQuiFlip::Impl::InsertItem(int32_t index, IQuiControl* control, uint16_t value, bool userValue)
{
    CLKLayoutFlip* flip = m_owner->Flip();
    if (flip == nullptr)
        return nullptr;
    const int32_t count = flip->GetSeatCount();
    // The index is clamped to 0 through count, and count itself means after the last page. With 3
    // pages, -1 becomes 0, 2 stays 2 and 7 becomes 3.
    const int32_t position = index < 0 ? 0 : (index > count ? count : index);
    const int32_t at = flip->InsertChildTimedAt(position, WidgetFromControl(control), value, userValue);
    // The layout answers with the position actually used, so the seat is looked up by that and not
    // by the requested index. A negative answer means that nothing was inserted.
    return at >= 0 ? flip->GetSeatAt(at) : nullptr;
}

void CQuiFlip::Impl::RemoveItem(int32_t index)
{
    // The index reaches the layout as given; only InsertItem clamps it.
    if (CLKLayoutFlip* flip = m_owner->Flip())
        flip->RemoveAt(index);
}

IQuiControl* CQuiFlip::Impl::GetItem(int32_t index)
{
    CLKLayoutFlip* flip = m_owner->Flip();
    return flip != nullptr ? ControlFromWidget(flip->GetWidgetAt(index), false) : nullptr;
}

void CQuiFlip::Impl::SetItem(int32_t index, IQuiControl* control)
{
    // Puts the control's widget in the page at this index; no page is added by this call.
    if (CLKLayoutFlip* flip = m_owner->Flip())
        flip->SetWidgetAt(index, WidgetFromControl(control));
}

IGPWidgetSeat* CQuiFlip::Impl::GetItemSeat(int32_t index)
{
    CLKLayoutFlip* flip = m_owner->Flip();
    return flip != nullptr ? flip->GetSeatAt(index) : nullptr;
}

bool CQuiFlip::Impl::IsPlaying()
{
    CLKLayoutFlip* flip = m_owner->Flip();
    return flip != nullptr && flip->IsPlaying();
}

void CQuiFlip::Impl::Play(int32_t start, int32_t last, bool loop)
{
    if (CLKLayoutFlip* flip = m_owner->Flip())
        flip->StartPlay(start, last, loop);
}

void CQuiFlip::Impl::Stop()
{
    if (CLKLayoutFlip* flip = m_owner->Flip())
        flip->StopPlay();
}

CSeatsArrangeSetting* CQuiFlip::Impl::GetArrangeSetting()
{
    CLKLayoutFlip* flip = m_owner->Flip();
    return flip != nullptr ? flip->GetArrangeSetting(true) : nullptr;
}

bool CQuiFlip::Impl::IsAutoSize()
{
    CLKLayoutFlip* flip = m_owner->Flip();
    return flip != nullptr && flip->IsAutoSize();
}

void CQuiFlip::Impl::SetAutoSize(bool autoSize)
{
    if (CLKLayoutFlip* flip = m_owner->Flip())
        flip->SetAutoSize(autoSize);
}
