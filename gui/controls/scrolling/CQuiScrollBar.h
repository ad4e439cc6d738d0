#pragma once

#include "QUI/IQuiScrollBar.h"
#include "gui/controls/scrolling/CQuiScrollBase.h"

class CLMMoveScrollBar;

// The "scrollbar" control over a scroll bar: made by its creator, or around a bar of a
// frame that has no control yet.
class CQuiScrollBar final : public CQuiScrollBase
{
public:
    // The creator "CreateScrollBar": the direction and the step-arrows flag, read in turn;
    // a missing list or value reads as 0 and false, as forms load every kind with a null
    // list. The caps (first and fourth arrow seats) are hidden, as a frame hides its bars'.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the bar (borrowed), which then owns the control.
    explicit CQuiScrollBar(CLMMoveScrollBar* bar);

    IQuiControl* GetInner() override { return &m_inner; }
    bool IsProportional() override;
    void SetProportional(bool proportional) override;

private:
    class Impl final : public CQuiScrollBaseInner<IQuiScrollBar>
    {
    public:
        explicit Impl(CQuiScrollBar* outer) : CQuiScrollBaseInner(outer), m_owner(outer) {}

        IQuiControl* GetFrontControl() override;
        void SetFrontControl(IQuiControl* control) override;
        IQuiControl* GetArrow(int32_t index) override;
        IQuiControl* GetSlider() override;
        IQuiControl* GetBackControl() override;
        void SetBackControl(IQuiControl* control) override;
        IGPWidgetSeat* GetTrackSeat() override;
        IQuiControl* GetTrackControl() override;
        void SetTrackControl(IQuiControl* control) override;
        uint8_t GetSliderState() override;
        uint16_t SetSliderOption(uint8_t option) override;

        // The widget's properties, then "proportional" and "slider_option" where they
        // differ from a new bar's.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        // The first seat (front) or the last (back) of the bar.
        IGPWidgetSeat* EndSeat(bool back);

        CQuiScrollBar* m_owner;
    };

    ~CQuiScrollBar() override = default;

    void LinkScroller(IGPScroller* scroller, bool link) override;
    CLMMoveScrollBar* Bar() const;

    Impl m_inner{this};
};
