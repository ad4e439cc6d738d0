/*
 * Presents a section marker as a control whose items sit in the marker's parent layout rather than
 * inside it. Calls by name go through the "section" table and then the base control; direct calls
 * reach the inner object, which turns controls into widgets and checks seats against the parent
 * before passing them to the section widget. Without a section widget, queries answer 0 or null
 * and changes are dropped.
 */
#include "gui/controls/elements/CQuiSection.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/elements/CLQSection.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// AddItemByName supplies the section and the item; the lambda fixes userValue to false, so a call
// by name cannot choose it.
int SectionAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return AddItemByName<IQuiSection>(
        control, arguments, result,
        [](IQuiSection* section, IQuiControl* item) { return section->AddItem(item, false); });
}

void RegisterSectionMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", SectionAddItemMethod);
}

} // namespace

// Forms make every section without arguments: a first value taken as the widget's count
// would start it at 0 and free it at the first reference pair.
IQuiControl* CQuiSection::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSection>(new (std::nothrow) CLQSection(1));
}

CQuiSection::CQuiSection(CLQSection* section)
{
    AttachWidget(section);
}

CLQSection* CQuiSection::Section() const
{
    return dynamic_cast<CLQSection*>(GetWidget());
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiSection::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                  uintptr_t extra)
{
    // The temporary table reference lasts until the end of this statement, which keeps the table
    // held while the handler runs.
    const int status = CallKindMethod(HoldKindTable("section").Get(), RegisterSectionMethods, name,
                                      GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiControl::CallMethodByName(name, arguments, result, extra);
}

// Seats are looked up in the parent because the items live there. A section not yet placed in a
// parent therefore resolves no seat.
IGPWidgetSeatImpl* CQuiSection::Impl::ParentSeat(IGPWidgetSeat* seat)
{
    CLQSection* section = m_owner->Section();
    auto* parent = section != nullptr ? dynamic_cast<IGPWidgetImpl*>(section->GetParent()) : nullptr;
    return parent != nullptr ? OwnSeatOf(parent, seat) : nullptr;
}

IGPWidgetSeat* CQuiSection::Impl::AddItem(IQuiControl* control, bool userValue)
{
    CLQSection* section = m_owner->Section();
    return section != nullptr ? section->AddItem(WidgetFromControl(control), userValue) : nullptr;
}

IGPWidgetSeat* CQuiSection::Impl::InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue)
{
    CLQSection* section = m_owner->Section();
    IGPWidgetSeatImpl* own = ParentSeat(after);
    // ParentSeat can give null both for a null seat and for one from elsewhere, so the two are
    // told apart here: a null "after" is passed on as null, while a seat that is not the parent's
    // is refused.
    if (section == nullptr || (after != nullptr && own == nullptr))
        return nullptr;
    return section->InsertItem(own, WidgetFromControl(control), userValue);
}

void CQuiSection::Impl::RemoveItem(IGPWidgetSeat* seat)
{
    CLQSection* section = m_owner->Section();
    // A seat that does not resolve to one of the parent's own is ignored without any report.
    if (IGPWidgetSeatImpl* own = ParentSeat(seat); section != nullptr && own != nullptr)
        section->RemoveItem(own);
}

void CQuiSection::Impl::RemoveWithItems()
{
    if (CLQSection* section = m_owner->Section())
        section->RemoveWithItems();
}

uint16_t CQuiSection::Impl::GetValue()
{
    CLQSection* section = m_owner->Section();
    return section != nullptr ? section->GetSectionValue() : 0;
}

void CQuiSection::Impl::SetValue(uint16_t value)
{
    if (CLQSection* section = m_owner->Section())
        section->SetSectionValue(value);
}
