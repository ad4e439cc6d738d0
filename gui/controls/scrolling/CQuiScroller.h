#pragma once

#include "QUI/IQuiScroller.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLMMoveScroller;

// The "scroller" control over a scroller widget: made by its creator, or around the
// scroller of a frame or a viewport that has no control yet. Its wrapped control is the
// scrolled content.
class CQuiScroller final : public CQuiControlY
{
public:
    // The creator "CreateScroller": a scroller with flag 0; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the scroller (borrowed), which then owns the control.
    explicit CQuiScroller(CLMMoveScroller* scroller);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiScroller>
    {
    public:
        explicit Impl(CQuiScroller* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        void ReservedA(uintptr_t) override {}
        void ReservedB(IQuiControl*) override {}
        void ReservedC(uintptr_t, uintptr_t) override {}
        void ReservedD(uintptr_t) override {}
        void ReservedE(IQuiControl*) override {}
        uint8_t GetSmooth() override;
        void SetSmooth(uint8_t smooth) override;
        int16_t GetSmoothStep() override;
        void SetSmoothStep(int16_t step) override;
        int16_t GetTimerInterval() override;
        void SetTimerInterval(int16_t interval) override;
        uint8_t GetWheelMode() override;
        void SetWheelMode(uint8_t mode) override;
        bool GetSplitWheel() override;
        void SetSplitWheel(bool split) override;
        void AddScroller(bool horizontal, IQuiControl* scroller) override;
        void RemoveScroller(bool horizontal, IQuiControl* scroller) override;
        bool IsProportional(bool horizontal) override;
        void SetProportional(bool horizontal, uint8_t proportional) override;

    private:
        CQuiScroller* m_owner;
    };

    ~CQuiScroller() override = default;

    CLMMoveScroller* Scroller() const;

    Impl m_inner{this};
};
