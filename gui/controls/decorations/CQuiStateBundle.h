#pragma once

#include "QUI/IQuiStateBundle.h"
#include "gui/layouts/statebundle/CLQStateBundle.h"
#include "gui/toolkit/bases/CQuiFlipBase.h"

// The "state_bundle" control over a state-bundle flip: one empty page per variant of its
// scheme.
class CQuiStateBundle final : public CQuiFlipBase
{
public:
    // The creator "CreateStateBundle": the first argument (0 when absent) is the scheme.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing state bundle (borrowed), which then owns it.
    explicit CQuiStateBundle(CLQStateBundle* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiFlipBaseInner<IQuiStateBundle>
    {
    public:
        explicit Impl(CQuiStateBundle* outer) : CQuiFlipBaseInner(outer), m_owner(outer) {}

        IGPWidgetSeat* SetMouseStateControl(uint8_t mouse, IQuiControl* control) override;
        IGPWidgetSeat* SetSelectionControl(uint8_t selection, IQuiControl* control) override;
        IGPWidgetSeat* SetFocusControl(uint8_t focus, IQuiControl* control) override;
        IGPWidgetSeat* SetMouseClickControl(uint8_t mouse, uint8_t clicked, IQuiControl* control) override;
        IGPWidgetSeat* SetEnableSelectionControl(uint8_t enable, uint8_t selection,
                                                 IQuiControl* control) override;
        IGPWidgetSeat* SetInactiveSelectionFocusControl(uint8_t selection, uint8_t focus,
                                                        IQuiControl* control) override;
        IGPWidgetSeat* SetDisabledSelectionControl(bool disabled, uint8_t selection,
                                                   IQuiControl* control) override;
        IGPWidgetSeat* SetStateControl(const WidgetStateRecord* state, IQuiControl* control) override;
        IGPWidgetSeat* SetInactiveMouseSelectionFocusControl(uint8_t mouse, uint8_t selection, uint8_t focus,
                                                             IQuiControl* control) override;
        IQuiControl* GetStateControl(const WidgetStateRecord* state) override;
        IGPWidgetSeat* GetStateSeat(const WidgetStateRecord* state) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;

    private:
        CQuiStateBundle* m_owner;
    };

    // The values a setter names; the other bytes of its record are 0.
    struct StateValues
    {
        uint8_t mouse;
        uint8_t selection;
        uint8_t enable;
        uint8_t focus;
        uint8_t active;
        uint8_t clicked;
    };

    ~CQuiStateBundle() override = default;

    CLQStateBundle* Bundle() { return dynamic_cast<CLQStateBundle*>(GetWidget()); }
    IGPWidgetSeat* SetPage(const StateValues& values, IQuiControl* control);
    IGPWidgetSeat* SetPage(const WidgetStateRecord* state, IQuiControl* control);

    Impl m_inner{this};
};
