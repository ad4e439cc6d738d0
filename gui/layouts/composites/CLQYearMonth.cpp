#include "gui/layouts/composites/CLQYearMonth.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQCalendar.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/core/WidgetEventSender.h"

// note [year-month clicks]
// Every event 2 that reaches the widget stops here, whoever sent it. The year and month
// are read from the edits; year back stops at 0 and year forward at 65535, the month
// steps carry into the year within the same range (a step past either end changes
// nothing), today takes the platform's UTC date and any other sender changes nothing.
// When year or month changed: 20 with "old_y", "old_m", "y", "m", "d" (0 unless today),
// the changed edits written, then 21 with the same bag.

namespace {

constexpr int32_t kYearMonthLastYear = 65535;
constexpr int16_t kYearMonthSpacing = 3;
constexpr uint8_t kYearMonthSpan = 2;
constexpr uint8_t kYearMonthYearChars = 4;
constexpr uint8_t kYearMonthMonthChars = 2;

// Children table, one row per layout.
constexpr YearMonthChildren kFullChildren{0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr YearMonthChildren kCompactChildren{-1, 1, 2, -1, 6, 0, 3, 4, 5};

enum class YearMonthChild : uint8_t
{
    Button,
    YearEdit,
    MonthEdit,
    Label
};

// The kinds of the children in order.
constexpr YearMonthChild kFullOrder[] = {
    YearMonthChild::Button,    YearMonthChild::YearEdit, YearMonthChild::Label,
    YearMonthChild::Button,    YearMonthChild::Button,   YearMonthChild::Button,
    YearMonthChild::MonthEdit, YearMonthChild::Label,    YearMonthChild::Button};
constexpr YearMonthChild kCompactOrder[] = {
    YearMonthChild::Button, YearMonthChild::YearEdit, YearMonthChild::Label, YearMonthChild::MonthEdit,
    YearMonthChild::Label,  YearMonthChild::Button,   YearMonthChild::Button};

} // namespace

CLQYearMonth::CLQYearMonth(const DateTimeTexts& texts, bool full, uint32_t initialCount)
    : CLKLayoutBox(0, initialCount), m_texts(texts), m_full(full)
{
    Build();
}

IQXVObject* CLQYearMonth::Clone(uint32_t)
{
    return new (std::nothrow) CLQYearMonth(m_texts, m_full, 1);
}

const YearMonthChildren& CLQYearMonth::Children() const
{
    return m_full ? kFullChildren : kCompactChildren;
}

void CLQYearMonth::Build()
{
    const YearMonthChild* order = m_full ? kFullOrder : kCompactOrder;
    const int count = m_full ? 9 : 7;
    for (int i = 0; i < count; ++i) {
        RefPtr<IGPWidgetImpl> child;
        if (order[i] == YearMonthChild::Button)
            child = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLQButton(nullptr, 1));
        else if (order[i] == YearMonthChild::Label)
            child = RefPtr<IGPWidgetImpl>::Adopt(m_texts.makeLabel());
        else
            child = RefPtr<IGPWidgetImpl>::Adopt(m_texts.makeEdit());
        if (child && order[i] != YearMonthChild::Button && order[i] != YearMonthChild::Label)
            m_texts.setWidthInChars(child.Get(), order[i] == YearMonthChild::YearEdit ? kYearMonthYearChars
                                                                                      : kYearMonthMonthChars);
        // A child that could not be made keeps its place as an empty seat.
        if (!child || InsertChild(child.Get(), false) == nullptr)
            (void)AppendEmptySeat();
    }
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    ICOPlatform* platform = GetPlatform();
    if (platform != nullptr && platform->GetUtcDate(&year, &month, &day)) {
        WriteWidgetNumber(ChildAt(Children().yearEdit), year, false);
        WriteWidgetNumber(ChildAt(Children().monthEdit), month, true);
    }
    SetSpacing(kYearMonthSpacing);
    if (CSeatsArrangeSetting* setting = GetArrangeSetting(true))
        setting->SetSpan(false, kYearMonthSpan);
}

uint16_t CLQYearMonth::GetYear()
{
    return static_cast<uint16_t>(ReadWidgetNumber(ChildAt(Children().yearEdit)));
}

void CLQYearMonth::SetYear(uint16_t year)
{
    WriteWidgetNumber(ChildAt(Children().yearEdit), year, false);
}

uint8_t CLQYearMonth::GetMonth()
{
    return static_cast<uint8_t>(ReadWidgetNumber(ChildAt(Children().monthEdit)));
}

void CLQYearMonth::SetMonth(uint8_t month)
{
    WriteWidgetNumber(ChildAt(Children().monthEdit), month, true);
}

bool CLQYearMonth::IsChild(IGPWidget2* sender, int32_t position)
{
    IGPWidgetImpl* child = ChildAt(position);
    if (child == nullptr || sender == nullptr)
        return false;
    // A button with a face fires its click from the face.
    return sender == child || sender == child->GetInnerWidget();
}

// See note [year-month clicks].
bool CLQYearMonth::Step(IGPWidget2* sender, int32_t* year, int32_t* month, int32_t* day)
{
    const YearMonthChildren& at = Children();
    const int32_t oldYear = *year;
    const int32_t oldMonth = *month;
    if (IsChild(sender, at.yearBack)) {
        if (*year > 0)
            --*year;
    } else if (IsChild(sender, at.yearForward)) {
        if (*year < kYearMonthLastYear)
            ++*year;
    } else if (IsChild(sender, at.monthBack)) {
        if (*year > 0 || *month > 1)
            PrevMonth(year, month);
    } else if (IsChild(sender, at.monthForward)) {
        if (*year < kYearMonthLastYear || *month < 12)
            NextMonth(year, month);
    } else if (IsChild(sender, at.today)) {
        int32_t y = 0;
        int32_t m = 0;
        int32_t d = 0;
        ICOPlatform* platform = GetPlatform();
        if (platform == nullptr || !platform->GetUtcDate(&y, &m, &d))
            return false;
        *year = y;
        *month = m;
        *day = d;
    }
    return *year != oldYear || *month != oldMonth;
}

bool CLQYearMonth::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                              IQXVObject** result)
{
    if (code != kEventClick)
        return CLKLayoutBox::RaiseEvent(record, code, params, result);
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t oldYear = GetYear();
    const int32_t oldMonth = GetMonth();
    int32_t year = oldYear;
    int32_t month = oldMonth;
    int32_t day = 0;
    if (!Step(record != nullptr ? record->sender : nullptr, &year, &month, &day))
        return true;
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::On));
    if (bag) {
        const char* const names[5] = {"old_y", "old_m", "y", "m", "d"};
        const int32_t values[5] = {oldYear, oldMonth, year, month, day};
        for (int i = 0; i < 5; ++i)
            bag->SetInt(names[i], &values[i]);
    }
    (void)FireEvent(this, kYearMonthEventChanging, bag.Get(), false);
    if (year != oldYear)
        SetYear(static_cast<uint16_t>(year));
    if (month != oldMonth)
        SetMonth(static_cast<uint8_t>(month));
    (void)FireEvent(this, kYearMonthEventChanged, bag.Get(), false);
    return true;
}
