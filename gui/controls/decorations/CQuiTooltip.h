#pragma once

#include "QUI/IQuiTooltip.h"
#include "gui/layouts/decorations/CLWTooltip.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "tooltip" control over a tooltip widget: offsets 0 and 0, hide delay 9 s, hover
// delay 360 ms, no tip.
class CQuiTooltip final : public CQuiControlY
{
public:
    // The creator "CreateTooltip"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing tooltip widget (borrowed), which then owns it.
    explicit CQuiTooltip(CLWTooltip* widget);

    IQuiControl* GetInner() override { return &m_inner; }

    // The text tip over the rich-text engine: a border around a background around a static
    // text of the engine; null or "" removes the tip, so that no empty frame shows.
    template <typename Engine> static void ApplyTipText(CLWTooltip* tooltip, const char* text)
    {
        if (tooltip == nullptr)
            return;
        if (text == nullptr || *text == '\0')
            tooltip->SetTipWidget(nullptr);
        else
            tooltip->SetTipText<Engine>(text);
    }

private:
    class Impl final : public CQuiControlYInner<IQuiTooltip>
    {
    public:
        explicit Impl(CQuiTooltip* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiControl* GetTipControl() override;
        void SetTipControl(IQuiControl* control) override;
        void SetTipText(const char* text) override;
        uint8_t GetHoverDelay() override;
        void SetHoverDelay(uint8_t delay) override;
        uint16_t GetHideDelay() override;
        void SetHideDelay(uint16_t seconds) override;
        void GetOffset(int8_t* x, int8_t* y) override;
        void SetOffset(int8_t x, int8_t y) override;
        bool GetOpenCheck() override;
        void SetOpenCheck(bool check) override;
        bool IsOpenOnHover() override;
        void SetOpenOnHover(bool open) override;

    private:
        CQuiTooltip* m_owner;
    };

    ~CQuiTooltip() override = default;

    CLWTooltip* Tooltip() { return dynamic_cast<CLWTooltip*>(GetWidget()); }

    Impl m_inner{this};
};
