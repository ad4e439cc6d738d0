#pragma once

#include "QUI/IQuiScrollArrow.h"
#include "gui/controls/scrolling/CQuiScrollBase.h"

class CLMMoveScrollArrow;

// The "scrollarrow" control over a step arrow: made by its creator, or around an arrow of a
// bar or a frame that has no control yet.
class CQuiScrollArrow final : public CQuiScrollBase
{
public:
    // The creator "CreateScrollArrow": the arrow of the kind the first argument gives
    // (read as a decimal number), direction 0.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the arrow (borrowed), which then owns the control.
    explicit CQuiScrollArrow(CLMMoveScrollArrow* arrow);

    IQuiControl* GetInner() override { return &m_inner; }
    bool IsProportional() override;
    void SetProportional(bool proportional) override;

private:
    class Impl final : public CQuiScrollBaseInner<IQuiScrollArrow>
    {
    public:
        explicit Impl(CQuiScrollArrow* outer) : CQuiScrollBaseInner(outer), m_owner(outer) {}

        // The control's properties, then "direction" under the table's names.
        void SaveProperties(IBDPropBag* properties) override;

        IQuiControl* GetControl() override;
        void SetControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        int16_t GetStep() override;
        void SetStep(int16_t step) override;
        uint16_t GetRepeatInterval() override;
        void SetRepeatInterval(uint16_t interval) override;
        bool IsAutoDisable() override;
        void SetAutoDisable(bool autoDisable) override;

    private:
        CQuiScrollArrow* m_owner;
    };

    ~CQuiScrollArrow() override = default;

    void LinkScroller(IGPScroller* scroller, bool link) override;
    CLMMoveScrollArrow* Arrow() const;

    Impl m_inner{this};
};
