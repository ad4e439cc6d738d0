#pragma once

#include "QUI/IQuiSlider.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLMMoveSlider;

// The "slider" control over a slider mover (see IQuiSlider).
class CQuiSlider final : public CQuiControlX
{
public:
    // The creator "CreateSlider": the first argument, read as a signed byte, is the
    // direction (0 when missing); thumb inset 0, scale 100.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing slider (borrowed), which then owns the control.
    explicit CQuiSlider(CLMMoveSlider* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    // The kind's table ("direction", "scale", "scale_pos", "page_size"), then the shared
    // control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiSlider>
    {
    public:
        explicit Impl(CQuiSlider* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPLayouterSlider* GetLayouter() override;
        void SetLayouter(IGPLayouterSlider* layouter) override;
        IGPWidgetSeat* GetBeforeSeat() override { return m_owner->PartSeat(0); }
        IGPWidgetSeat* GetThumbSeat() override { return m_owner->PartSeat(1); }
        IGPWidgetSeat* GetAfterSeat() override { return m_owner->PartSeat(2); }
        IQuiControl* GetBeforeControl() override { return m_owner->PartControl(0); }
        IQuiControl* GetThumbControl() override { return m_owner->PartControl(1); }
        IQuiControl* GetAfterControl() override { return m_owner->PartControl(2); }
        void SetBeforeControl(IQuiControl* control) override { m_owner->SetPartControl(0, control); }
        void SetThumbControl(IQuiControl* control) override { m_owner->SetPartControl(1, control); }
        void SetAfterControl(IQuiControl* control) override { m_owner->SetPartControl(2, control); }
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        int16_t GetScale() override;
        void SetScale(int16_t scale) override;
        int16_t GetScalePos() override;
        void SetScalePos(int16_t scalePos) override;
        int16_t GetPageSize() override;
        void SetPageSize(int16_t pageSize) override;

        // The widget's properties, then each of the kind's that a new slider lacks.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiSlider* m_owner;
    };

    ~CQuiSlider() override = default;

    CLMMoveSlider* Slider();
    IGPWidgetSeat* PartSeat(int32_t index);
    IQuiControl* PartControl(int32_t index);
    void SetPartControl(int32_t index, IQuiControl* control);

    Impl m_inner{this};
};
