#pragma once

#include "QUI/IQuiScrollSlider.h"
#include "gui/controls/scrolling/CQuiScrollBase.h"

class CLMMoveScrollSlider;

// The "scrollslider" control over a scroll bar's slider: made by its creator, or around the
// slider of a bar that has no control yet.
class CQuiScrollSlider final : public CQuiScrollBase
{
public:
    // The creator "CreateScrollSlider": the direction the first argument gives (read as a
    // decimal number).
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the slider (borrowed), which then owns the control.
    explicit CQuiScrollSlider(CLMMoveScrollSlider* slider);

    IQuiControl* GetInner() override { return &m_inner; }
    bool IsProportional() override;
    void SetProportional(bool proportional) override;
    // The slider's own direction (0 horizontal, 1 vertical, 2 its parent's), which the
    // creator sets and a form gives back by name.
    uint8_t GetDirection() const;
    void SetDirection(uint8_t direction);

private:
    class Impl final : public CQuiScrollBaseInner<IQuiScrollSlider>
    {
    public:
        explicit Impl(CQuiScrollSlider* outer) : CQuiScrollBaseInner(outer), m_owner(outer) {}

        IGPWidgetSeat* GetBeforeSeat() override { return PartSeat(0); }
        IQuiControl* GetBeforeControl() override { return PartControl(0); }
        void SetBeforeControl(IQuiControl* control) override { SetPartControl(0, control); }
        IGPWidgetSeat* GetThumbSeat() override { return PartSeat(1); }
        IQuiControl* GetThumbControl() override { return PartControl(1); }
        void SetThumbControl(IQuiControl* control) override { SetPartControl(1, control); }
        IGPWidgetSeat* GetAfterSeat() override { return PartSeat(2); }
        IQuiControl* GetAfterControl() override { return PartControl(2); }
        void SetAfterControl(IQuiControl* control) override { SetPartControl(2, control); }
        void SetPageBack(uint8_t mode, int16_t step) override;
        void SetPageForward(uint8_t mode, int16_t step) override;
        void SetOverhang(int8_t start, int8_t end) override;
        bool GetLayoutOption() override;
        uint16_t SetLayoutOption(bool option) override;

        // The widget's properties, then "direction", "proportional" and "layout_option"
        // where they differ from a new slider's.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        IGPWidgetSeat* PartSeat(int32_t index);
        IQuiControl* PartControl(int32_t index);
        void SetPartControl(int32_t index, IQuiControl* control);

        CQuiScrollSlider* m_owner;
    };

    ~CQuiScrollSlider() override = default;

    void LinkScroller(IGPScroller* scroller, bool link) override;
    CLMMoveScrollSlider* Slider() const;

    Impl m_inner{this};
};
