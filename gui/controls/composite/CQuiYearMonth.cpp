#include "gui/controls/composite/CQuiYearMonth.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/controls/composite/TextPartControls.h"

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
    return NamedSubControl<CQuiButton>(dynamic_cast<CLQButton*>(yearMonth->ChildAt(position)), name);
}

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
    return yearMonth != nullptr ? ButtonAt(yearMonth->Children().today, "today_button") : nullptr;
}

// FIXME: the year-month's edits stand without an edit mouse behaviour, which the "edit"
// control fronts, so they have no public control to hand out yet; the labels have.
IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetYearEdit()
{
    return nullptr;
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetYearStatic()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr
               ? StaticPartControl(yearMonth->ChildAt(yearMonth->Children().yearLabel), "year_static")
               : nullptr;
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetMonthEdit()
{
    return nullptr;
}

IQuiControl* CQuiYearMonth::CQuiYearMonthImpl::GetMonthStatic()
{
    CLQYearMonth* yearMonth = m_owner->YearMonth();
    return yearMonth != nullptr
               ? StaticPartControl(yearMonth->ChildAt(yearMonth->Children().monthLabel), "month_static")
               : nullptr;
}
