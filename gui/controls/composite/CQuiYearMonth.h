#pragma once

#include "QUI/IQuiYearMonth.h"
#include "gui/layouts/composites/CLQYearMonth.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "yearmonth" control over a year-month widget, which steps and raises the events.
class CQuiYearMonth final : public CQuiControlX
{
public:
    // The creator over the texts' engine: the first argument read as a bool (false when
    // absent) makes the full layout.
    static IQuiControl* Create(IBDValueList* arguments, const DateTimeTexts& texts);

    // Attaches the control to an existing year-month widget (borrowed), which then owns it.
    explicit CQuiYearMonth(CLQYearMonth* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiYearMonthImpl final : public CQuiControlXInner<IQuiYearMonth>
    {
    public:
        explicit CQuiYearMonthImpl(CQuiYearMonth* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        uint16_t GetYear() override;
        void SetYear(uint16_t year) override;
        uint8_t GetMonth() override;
        void SetMonth(uint8_t month) override;
        IQuiControl* GetYearButton(bool back) override;
        IQuiControl* GetYearEdit() override;
        IQuiControl* GetYearStatic() override;
        IQuiControl* GetMonthButton(bool back) override;
        IQuiControl* GetMonthEdit() override;
        IQuiControl* GetMonthStatic() override;
        IQuiControl* GetTodayButton() override;

    private:
        IQuiControl* ButtonAt(int32_t position, const char* name);
        IQuiControl* EditAt(int32_t position, const char* name);

        CQuiYearMonth* m_owner;
    };

    ~CQuiYearMonth() override = default;

    CLQYearMonth* YearMonth() { return dynamic_cast<CLQYearMonth*>(GetWidget()); }

    CQuiYearMonthImpl m_inner{this};
};
