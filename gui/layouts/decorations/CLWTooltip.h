#pragma once

#include <cstdint>
#include <new>

#include "common/graphics/CGPPoint.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/popups/CLQWidgetPopup.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/layouts/text/rich/DecoratedText.h"
#include "gui/widgets/decorations/CLWBackground.h"

// The timers of a tooltip: the mouser's hover timer opens the tip, the hide timer hides it.
inline constexpr uint16_t kTooltipHoverTimer = 1;
inline constexpr uint16_t kTooltipHideTimer = 2;
// The hover delay a tooltip starts with, in steps of 60 ms (360 ms).
inline constexpr int8_t kTooltipHoverDelay = 6;
// The hide delay a tooltip starts with, in seconds.
inline constexpr uint16_t kTooltipHideDelay = 9;
// Bit of the mouser's behaviour byte: the tip stays while the pointer is over it.
inline constexpr uint8_t kTooltipKeepOverTip = 0x20;
// Bits of the mouser's state byte that a tooltip keeps for its control.
inline constexpr uint8_t kTooltipOpenCheck = 0x20;
inline constexpr uint8_t kTooltipOpenOnHover = 0x40;

// A mouse behaviour that shows a tip beside its inner widget when the pointer rests on
// it: the window's tooltip popupper, asked for this widget, opens the tip at the pointer
// plus the offsets, and the hide delay closes it again (see note [tooltip] in
// CLWTooltip.cpp). Detached or destroyed, it stops its timers and closes the tip it
// opened. Counted as the widget base; user-interface thread only.
class CLWTooltip : public CLQWidgetPopup
{
public:
    // Count 1, no inner widget yet (SetInnerWidget), offsets 0 and 0, hide delay 9 s.
    CLWTooltip();

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    void Destroy() override;
    IGPWidget2* SetParent(IQXVObject* owner) override;
    bool OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnMouseMove(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event) override;
    void OnTimer(uint16_t timerId, uint64_t tick) override;

    // CLQMouser: opens the tip in place of raising event 8.
    void OnHover() override;

    // CLQWidgetPopup: the tooltip popupper of the window context, asked for this widget;
    // the rectangle is the point where the tip goes. Null without a window context or
    // popupper.
    using CLQWidgetPopup::GetPopupper;
    IGPPopupper* GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context) override;

    void SetOffset(int8_t x, int8_t y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    // Either pointer may be null.
    void GetOffset(int8_t* x, int8_t* y) const;
    // Seconds; 0 keeps the tip until the pointer leaves the widget.
    void SetDelay(uint16_t seconds) { m_hideDelay = seconds; }
    uint16_t GetDelay() const { return m_hideDelay; }
    // The tip's content, borrowed; null until one is set.
    IGPWidgetImpl* GetTipWidget() const { return m_tip.Get(); }
    // The tip becomes a new border around a background around a static text of the engine
    // holding the text. Null and "" are ignored; the tip stays as it was when memory runs
    // out.
    template <typename Engine> void SetTipText(const char* text)
    {
        if (text == nullptr || *text == '\0')
            return;
        RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(MakeDecoratedText<Engine>(0));
        auto* background = border ? dynamic_cast<CLWBackground*>(border->GetWrappedWidget()) : nullptr;
        auto* shown = background != nullptr ? dynamic_cast<CLQStatic<Engine>*>(background->GetWrappedWidget())
                                            : nullptr;
        if (shown == nullptr)
            return;
        shown->SetText(text);
        m_tip = RefPtr<IGPWidgetImpl>(border.Get());
    }
    // Whether the tip this tooltip opened is shown: false once its popup closed, also when
    // the window closed it for another tooltip's tip.
    bool IsTipShown() const;
    // The tip's content (referenced; null: no tip). A tip already shown keeps what it shows.
    void SetTipWidget(IGPWidgetImpl* tip) { m_tip = RefPtr<IGPWidgetImpl>(tip); }
    // The popup flags of the state byte, as the popup behaviour keeps them: bit 5 the open
    // check, bit 6 open on hover (the hover delay is left as it is).
    bool GetOpenCheck() { return (StateOptions() & kTooltipOpenCheck) != 0; }
    void SetOpenCheck(bool check) { PutBit(StateOptions(), kTooltipOpenCheck, check); }
    bool IsOpenOnHover() { return (StateOptions() & kTooltipOpenOnHover) != 0; }
    void SetOpenOnHover(bool open) { PutBit(StateOptions(), kTooltipOpenOnHover, open); }

protected:
    CLWTooltip(CLWTooltip& source, uint32_t initialCount);
    ~CLWTooltip() override = default;

private:
    // Hides the tip when it is shown and either the keep bit is clear or the pointer is not
    // over it.
    void HideCheck();
    void StopTimers();
    // Closes the tip this tooltip opened; nothing when none is shown.
    void CloseTip();

    int8_t m_offsetX = 0;
    int8_t m_offsetY = 0;
    uint16_t m_hideDelay = kTooltipHideDelay;
    RefPtr<IGPWidgetImpl> m_tip;
    RefPtr<IGPPopupper> m_openTip; // the tip opened and not yet hidden
    CGPPoint m_pointer;            // the last pointer position seen, window coordinates
};
