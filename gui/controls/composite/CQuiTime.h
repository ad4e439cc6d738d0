#pragma once

#include <cstdint>

#include "GP/IGPSpinner.h"
#include "QUI/IQuiTime.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/core/WidgetCast.h"

class CDTMultiEdit;

// The "time" control: a spin box around a field editor of hour, minute and optionally
// second. The control is the spin's listener: its buttons step the focused field, the last
// one when none has the focus; see note [time steps] in CQuiTime.cpp.
class CQuiTime final : public CQuiControlX, public IGPSpinner
{
public:
    // The creator over the texts' engine: the first argument read as a bool (false when
    // absent) adds the second field. The fields start at the platform's time of day.
    static IQuiControl* Create(IBDValueList* arguments, const DateTimeTexts& texts);

    // Attaches the control to the spin (borrowed), which then owns it, as its listener.
    explicit CQuiTime(CLQSpin* spin);

    IQuiControl* GetInner() override { return &m_inner; }

    // IGPSpinner
    void StepDown() override { Step(false); }
    void StepUp() override { Step(true); }

private:
    class CQuiTimeImpl final : public CQuiControlXInner<IQuiTime>
    {
    public:
        explicit CQuiTimeImpl(CQuiTime* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        uint8_t GetHour() override { return m_owner->GetField(0); }
        void SetHour(int32_t hour) override { m_owner->SetField(0, hour); }
        uint8_t GetMinute() override { return m_owner->GetField(1); }
        void SetMinute(int32_t minute) override { m_owner->SetField(1, minute); }
        uint8_t GetSecond() override { return m_owner->GetField(2); }
        void SetSecond(int32_t second) override { m_owner->SetField(2, second); }
        IQuiControl* GetHourEdit() override;
        IQuiControl* GetHourStatic() override;
        IQuiControl* GetMinuteEdit() override;
        IQuiControl* GetMinuteStatic() override;
        IQuiControl* GetSecondEdit() override;
        IQuiControl* GetSecondStatic() override;
        IGPWidgetSeat* GetButtonsSeat() override;
        IGPWidgetSeat* GetUpButtonSeat() override;
        IQuiControl* GetUpButton() override;
        IGPWidgetSeat* GetDownButtonSeat() override;
        IQuiControl* GetDownButton() override;

    private:
        CQuiTime* m_owner;
    };

    ~CQuiTime() override = default;

    // CQuiControl: the spin forgets its listener before the control goes.
    void OnDestroyNow() override;

    CLQSpin* Spin() { return WidgetAs<CLQSpin>(GetWidget()); }
    CDTMultiEdit* Fields();
    // Field 0 the hour, 1 the minute, 2 the second; 0 for a field that is missing.
    uint8_t GetField(int32_t field);
    void SetField(int32_t field, int32_t value);
    void Step(bool up);

    CQuiTimeImpl m_inner{this};
};
