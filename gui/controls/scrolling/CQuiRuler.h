#pragma once

#include "QUI/IQuiRuler.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQRuler;

// The "ruler" control over a ruler widget (see IQuiRuler).
class CQuiRuler final : public CQuiControlX
{
public:
    // The creator "CreateRuler": the first value's text read as a decimal number is the
    // direction (0 when there is none).
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the ruler (borrowed), which then owns the control.
    explicit CQuiRuler(CLQRuler* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiRuler>
    {
    public:
        explicit Impl(CQuiRuler* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        IGPWidgetSeat* GetThumbSeat() override;
        IQuiControl* GetThumbControl() override;
        void SetThumbControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;

    private:
        CQuiRuler* m_owner;
    };

    ~CQuiRuler() override = default;

    CLQRuler* Ruler();

    Impl m_inner{this};
};
