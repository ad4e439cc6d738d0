#pragma once

#include "QUI/IQuiChanger.h"
#include "gui/controls/behaviours/CQuiActionButtonBinding.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutFlip;
class CLQChanger;

// The "changer" control over an outer flip: position 0 holds the changer widget (cycling
// through its face flip), position 1 an empty seat for the alternate control.
class CQuiChanger final : public CQuiControlX, public CQuiActionButtonBinding
{
public:
    // The creator "CreateChanger"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the outer flip (borrowed), which then owns the control.
    explicit CQuiChanger(CLKLayoutFlip* flip);

    IQuiControl* GetInner() override { return &m_inner; }

protected:
    IGPWidget* GetActionButtonWidget() override;

private:
    class Impl final : public CQuiControlXInner<IQuiChanger>
    {
    public:
        explicit Impl(CQuiChanger* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddFace(IQuiControl* face) override;
        void RemoveFace(IGPWidgetSeat* seat) override;
        bool GetDrawAlways() override;
        void SetDrawAlways(bool always) override;
        bool IsAlternateShown() override;
        int32_t ShowPosition(uint8_t position) override;
        IQuiControl* GetAlternate() override;
        void SetAlternate(IQuiControl* alternate) override;
        IQuiActionButtonBinding* GetBinding() override { return m_owner; }

    private:
        CQuiChanger* m_owner;
    };

    ~CQuiChanger() override = default;

    CLKLayoutFlip* OuterFlip();
    CLQChanger* ChangerWidget();
    CLKLayoutFlip* FaceFlip();

    Impl m_inner{this};
};
