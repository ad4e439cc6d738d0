#pragma once

#include "QUI/IQuiEmptyTip.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CBlankTipShower;
class CLQStateSupply;

// The "empty_tip" control: a layer layout whose bottom layer holds the content and whose
// top layer a state supply without polling, supplied by a CBlankTipShower, around the tip.
class CQuiEmptyTip final : public CQuiControlX
{
public:
    // The creator "CreateEmptyTip"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to a layer (borrowed) that holds the two layers already.
    explicit CQuiEmptyTip(CLKLayoutLayer* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiEmptyTip>
    {
    public:
        explicit Impl(CQuiEmptyTip* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        CSeatsArrangeSetting* GetArrangeSetting() override;
        IQuiControl* GetContent() override;
        void SetContent(IQuiControl* control) override;
        IGPWidgetSeat* GetContentSeat() override;
        IQuiControl* GetWatchedControl() override;
        void SetWatchedControl(IQuiControl* control) override;
        IQuiControl* GetTipControl() override;
        void SetTipControl(IQuiControl* control) override;
        IGPWidgetSeat* GetTipSeat() override;
        bool GetTipSeatOption() override;
        void SetTipSeatOption(bool option) override;

    private:
        CQuiEmptyTip* m_owner;
    };

    ~CQuiEmptyTip() override = default;

    // The layer layout with its content seat and its state supply over a shower; null
    // when memory runs out.
    static CLKLayoutLayer* MakeLayers();

    CLKLayoutLayer* Layer() { return dynamic_cast<CLKLayoutLayer*>(GetWidget()); }
    // The first and the last seat of the layer; null without.
    IGPWidgetSeatImpl* ContentSeat();
    IGPWidgetSeatImpl* TipSeat();
    // The tip layer's state supply and its shower; null when the tip seat holds another.
    CLQStateSupply* TipSupply();
    CBlankTipShower* Shower();

    Impl m_inner{this};
};
