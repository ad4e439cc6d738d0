#pragma once

#include <cstdint>

#include "QUI/IQuiProgress.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutLayer;
class CLWProgressBar;

// The body of the "progress" control: a layer layout whose back layer holds any control
// drawn under the bar and whose top layer is the bar, a background painted by its
// progress painter around the percentage text. The text widget shows text through the
// rich-text engine, so the kind that makes it (CQuiProgress) is written over the engine.
// Its table holds the properties "percent", "vertical" and "show_percent"; its methods are
// the control table's.
class CQuiProgressBase : public CQuiControlX
{
public:
    // The layer tree around the text widget (borrowed; the bar takes a reference); one
    // reference for the caller, null when memory runs out.
    static CLKLayoutLayer* MakeProgressWidget(IGPWidgetImpl* text);

    IQuiControl* GetInner() override { return &m_inner; }
    // The kind's table, then the shared control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

protected:
    explicit CQuiProgressBase(CLKLayoutLayer* layer);
    ~CQuiProgressBase() override = default;

    // Writes the text into the text widget (which arranges and redraws it).
    virtual void SetBarText(const char* text) = 0;
    // The bar's text widget; null without one.
    IGPWidgetImpl* TextWidget();

private:
    class CQuiProgressImpl final : public CQuiControlXInner<IQuiProgress>
    {
    public:
        explicit CQuiProgressImpl(CQuiProgressBase* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainterProvider* GetPainter() override;
        void SetTextMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override;
        void SetTextMarginsHV(int8_t horizontal, int8_t vertical) override;
        IQuiControl* GetTextControl() override;
        IGPWidgetSeat* GetTextSeat() override;
        IGPWidgetSeat* GetBackSeat() override;
        IQuiControl* GetBackControl() override;
        void SetBackControl(IQuiControl* control) override;
        uint16_t GetPercent() override;
        void SetPercent(uint16_t percent) override;
        void StepPercent(int16_t step) override;
        uint8_t IsVertical() override;
        void SetVertical(uint8_t vertical) override;
        uint8_t IsShowPercent() override;
        void SetShowPercent(uint8_t show) override;

        // The widget's properties, then each of the kind's that a new progress lacks.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiProgressBase* m_owner;
    };

    CLKLayoutLayer* Layer();
    CLWProgressBar* Bar();
    // Stores the percent (above 100: 100), shows it when the flag is set and asks for a
    // deferred redraw of the bar.
    void ChangePercent(int32_t percent);
    void UpdateText();

    CQuiProgressImpl m_inner{this};
};
