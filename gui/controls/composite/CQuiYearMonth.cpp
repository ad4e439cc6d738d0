/*
 * Fronts a year-month widget: the year and month pass straight through, and the part getters hand
 * out controls for its child widgets. The widget is looked up again in each call, and without one
 * getters answer 0 or null and setters do nothing. Children() gives the positions of the parts,
 * ChildAt turns a position into a widget, and the helpers reuse that widget's control or make a
 * named one. Edits need an extra step in EditAt, which changes the widget tree.
 */
#include "gui/controls/composite/CQuiYearMonth.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IQuiControl* CQuiYearMonth::Create(IBDValueList* arguments, const DateTimeTexts& texts)
{
    return AttachNewControl<CQuiYearMonth>(new (std::nothrow)
                                               CLQYearMonth(texts, CreatorBoolArgument(arguments, 0), 1));
}

CQuiYearMonth::CQuiYearMonth(CLQYearMonth* widget)
{
    AttachWidget(widget);
}

uint16_t CQuiYearMonth::CQuiYearMonthImpl::GetYear()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr ? yearMonth->GetYear() : 0;
}

// The year goes on as given; any limit on it is left to the widget.
void CQuiYearMonth::CQuiYearMonthImpl::SetYear(uint16_t year)
{
    if (CLQYearMonth* yearMonth = m_owner->YearMonth())
        yearMonth->SetYear(year);
}

uint8_t CQuiYearMonth::CQuiYearMonthImpl::GetMonth()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr ? yearMonth->GetMonth() : 0;
}

void CQuiYearMonth::CQuiYearMonthImpl::SetMonth(uint8_t month)
{
    if (CLQYearMonth* yearMonth = m_owner->YearMonth())
        yearMonth->SetMonth(month);
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::ButtonAt(int32_t position, const char* name)
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    if (yearMonth == nullptr)
        return nullptr;
    // The cast gives null when the position holds no button, and the answer is then null. The name
    // is used only when the control is made here; a control the button already has keeps its own.
    return NamedSubControl<CQuiButton>(dynamic_cast<CLQButton*>(yearMonth->ChildAt(position)), name);
}

// Both directions give the same name, so a lookup by name can't tell the back button from the
// forward one.
IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetYearButton(bool back)
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    if (yearMonth == nullptr)
        return nullptr;
    const YearMonthChildren& at = yearMonth->Children();
    return ButtonAt(back ? at.yearBack : at.yearForward, "year_button");
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetMonthButton(bool back)
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    if (yearMonth == nullptr)
        return nullptr;
    const YearMonthChildren& at = yearMonth->Children();
    return ButtonAt(back ? at.monthBack : at.monthForward, "month_button");
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetTodayButton()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    // The widget is tested here although ButtonAt tests it again, because the position is read
    // from it first.
    return yearMonth != nullptr ? ButtonAt(yearMonth->Children().today, "today_button") : nullptr;
}

// The year-month's edits stand in its box by themselves; the first request for one puts an
// edit mouse behaviour around it in its seat, which the "edit" control then fronts. The
// behaviour passes the edit's value on, so the year-month reads and writes the edit as
// before.
IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::EditAt(int32_t position, const char* name)
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    IGPWidgetImpl* child = yearMonth != nullptr ? yearMonth->ChildAt(position) : nullptr;
    IGPWidgetSeatImpl* seat = child != nullptr ? child->GetSeat(false) : nullptr;
    // Once an edit has been wrapped, its position holds the mouse behaviour and not an edit, so
    // the cast gives null and the child goes straight on to EditPartControl. This keeps an edit
    // from being wrapped twice.
    if (auto* edit = dynamic_cast<CLQEditText*>(child); edit != nullptr && seat != nullptr) {
        // The edit has to leave the seat before something else is put there. The reference the
        // seat gave up is held here, so the edit stays alive until one of the two is seated below.
        RefPtr<IGPWidgetImpl> taken = RefPtr<IGPWidgetImpl>::Adopt(seat->TakeWidget());
        RefPtr<CLQEditTextMouser> mouser =
            RefPtr<CLQEditTextMouser>::Adopt(new (std::nothrow) CLQEditTextMouser(edit, 1));
        // When no behaviour could be made, the edit itself goes back, so the year-month does not
        // lose its part.
        seat->SetWidget(mouser ? static_cast<IGPWidgetImpl*>(mouser.Get()) : taken.Get());
        // Null after a failed allocation, which makes the answer null; a later request finds the
        // bare edit and tries again.
        child = mouser.Get();
    }
    return EditPartControl(child, name);
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetYearEdit()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr ? EditAt(yearMonth->Children().yearEdit, "year_edit") : nullptr;
}

// A label needs no mouse behaviour, so this leaves the widget tree as it is, unlike GetYearEdit.
IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetYearStatic()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr
               ? StaticPartControl(yearMonth->ChildAt(yearMonth->Children().yearLabel), "year_static")
               : nullptr;
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetMonthEdit()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr ? EditAt(yearMonth->Children().monthEdit, "month_edit") : nullptr;
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetMonthStatic()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr
               ? StaticPartControl(yearMonth->ChildAt(yearMonth->Children().monthLabel), "month_static")
               : nullptr;
}
