#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "GP/IGPFontStyle.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/text/base/TextMeasureFrame.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

// Bits of the modular counter's step flags.
inline constexpr uint16_t kModularLoop = 0x0001;
inline constexpr uint16_t kModularRunning = 0x0002;
inline constexpr uint16_t kModularTimerMark = 0x0004;
inline constexpr uint16_t kModularForwards = 0x0008;
// The counter's widget timer.
inline constexpr uint16_t kModularTimer = 1;

// A number between 1 and its modulus shown as one line of text, which widget timer 1 can
// step forwards or backwards, once through or in a loop. See note [modular counter] below.
// A template over the rich-text engine until it exists (Engine as CBaseText describes it,
// plus CGPFont* GetDefaultFont()). Made with one reference; user-interface thread only.
//
// note [modular counter]
// The text is r + 1 in decimal, r being index mod count with the sign of index (truncating
// division), or index itself when count is 0. It is computed without overflow for every
// index and count: a count of -1 gives r = 0 (INT_MIN % -1 is never evaluated), and with
// count 0 an index of INT_MAX shows as INT_MAX.
//
// A timer step does nothing unless the counter runs and count > 0. Forwards, index + 1
// becomes the index unless it is count (or past INT_MAX); backwards, index - 1 unless index
// is 0 (or INT_MIN). At that end the index wraps (to 0 forwards, to count - 1 backwards)
// with the loop bit, else the stepping stops and the index stays.
//
// The timer needs the window: Start outside one only marks the counter running, and each
// draw with the running bit starts timer 1 on the draw's window, which does nothing while
// the mark is set and the timer listed.
template <typename Engine> class CLQModular : public CLQWidgetRect
{
public:
    using Texter = CLQStaticLayouterDefault<Engine>;

    explicit CLQModular(int32_t count)
        : CLQWidgetRect(1), m_count(count), m_texter(std::make_unique<Texter>(false, 0, 0))
    {
        m_texter->SetSingleLine(true);
        RebuildText();
    }

    // IGPWidgetImpl
    // The mark of every timer id is the one bit 2.
    bool IsTimerRunning(uint16_t) override { return (m_stepFlags & kModularTimerMark) != 0; }
    void SetTimerRunning(uint16_t, bool running) override { PutFlag(kModularTimerMark, running); }
    void OnTimer(uint16_t, uint64_t) override { Step(); }
    // The seat tells its widget of its changes here (mark 1, layer 2, display 8; a mouser
    // its state 0): they are the counter's seat changes.
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override
    {
        OnSeatChange(code, previous, current);
    }
    CGPFont* GetFont() override { return m_texter->GetDefaultFont(); }

    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        OwnStyles styles(this, context != nullptr ? context->state : nullptr);
        TextMeasureFrame frame;
        frame.surface = GetSurface();
        int32_t size[2] = {0, 0};
        m_texter->MeasureText(GetSeat(false), frame, &size[0], &size[1]);
        if (width != nullptr)
            *width = size[0];
        if (height != nullptr)
            *height = size[1];
        return true;
    }

    // The context's text range is no business of the counter: it is hidden for the pass.
    int32_t OnVertArrange(const CGPRect* rect, ArrangeContext* context, ArrangeContext*) override
    {
        if (rect == nullptr)
            return 0;
        const WidgetTextRange* range = nullptr;
        if (context != nullptr)
            range = std::exchange(context->textRange, nullptr);
        OwnStyles styles(this, context != nullptr ? context->state : nullptr);
        TextMeasureFrame frame;
        frame.surface = GetSurface();
        m_texter->LayoutVert(GetSeat(false), *rect, frame);
        if (context != nullptr)
            context->textRange = range;
        return 0;
    }

    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        if (rect == nullptr || context == nullptr || TakeContentMode(context))
            return false;
        CGPRect content = *rect;
        ApplyMargins(&content);
        IGPWidgetSeatImpl* seat = GetSeat(false);
        const uint8_t vertical = seat != nullptr ? seat->GetAlign(false) : 0;
        const uint8_t horizontal = seat != nullptr ? seat->GetAlign(true) : 0;
        {
            OwnStyles styles(this, &context->state);
            m_texter->DrawAligned(surface, content, vertical, horizontal);
        }
        if ((m_stepFlags & kModularRunning) != 0)
            (void)StartTimer(context->windowContext, m_stepInterval, kModularTimer);
        return true;
    }

    void SetCount(int32_t count)
    {
        m_count = count;
        RebuildText();
    }
    void SetIndex(int32_t index)
    {
        m_index = index;
        RebuildText();
    }
    // With redraw the counter joins its window's redraw batch.
    void SetStateIndex(int32_t index, bool redraw)
    {
        SetIndex(index);
        if (redraw)
            Redraw(true);
    }
    void Start(bool forwards, bool loop, uint16_t interval)
    {
        m_stepInterval = interval;
        PutFlag(kModularForwards, forwards);
        PutFlag(kModularLoop, loop);
        PutFlag(kModularRunning, true);
        (void)StartTimer(nullptr, m_stepInterval, kModularTimer);
    }
    void Stop()
    {
        PutFlag(kModularRunning, false);
        StopTimer(nullptr, kModularTimer);
    }
    // See note [modular counter].
    void Step()
    {
        if ((m_stepFlags & kModularRunning) == 0 || m_count <= 0)
            return;
        const bool forwards = (m_stepFlags & kModularForwards) != 0;
        const int64_t next = int64_t{m_index} + (forwards ? 1 : -1);
        const bool atEnd = forwards ? (next == m_count || next > INT_MAX) : (m_index == 0 || next < INT_MIN);
        if (!atEnd) {
            m_index = static_cast<int32_t>(next);
        } else if ((m_stepFlags & kModularLoop) != 0) {
            m_index = forwards ? 0 : m_count - 1;
        } else {
            Stop();
            return;
        }
        RebuildText();
    }
    // Codes 0-5 store the value in their field of the packed word (4, 4, 2, 2, 2 and 2 bits
    // from bit 0); other codes are not the counter's.
    void OnSeatChange(uint32_t code, uint32_t, uint32_t value)
    {
        static constexpr uint8_t kShifts[6] = {0, 4, 8, 10, 12, 14};
        static constexpr uint16_t kMasks[6] = {0xF, 0xF, 0x3, 0x3, 0x3, 0x3};
        if (code >= 6)
            return;
        const uint16_t mask = static_cast<uint16_t>(kMasks[code] << kShifts[code]);
        m_seatText = static_cast<uint16_t>((m_seatText & ~mask) | ((value << kShifts[code]) & mask));
    }

    // The shown value: r + 1 as note [modular counter] gives it.
    static int32_t ShownValue(int32_t index, int32_t count)
    {
        int32_t r = index;
        if (count == -1)
            r = 0;
        else if (count != 0)
            r = index % count;
        return r == INT_MAX ? INT_MAX : r + 1;
    }

    int32_t GetCount() const { return m_count; }
    int32_t GetIndex() const { return m_index; }
    uint16_t GetStepFlags() const { return m_stepFlags; }
    uint16_t GetStepInterval() const { return m_stepInterval; }
    uint16_t GetSeatTextWord() const { return m_seatText; }
    Texter* GetTexter() const { return m_texter.get(); }
    // The counter's own styles, which its public control sets.
    CGPStyleSheet& GetStyleSheet() { return m_styles; }

protected:
    ~CLQModular() override = default;

private:
    // While it lives, the counter's own sheet stands on the state's style stack and the
    // texter's font takes what the stack gives the state (the own font style on top); the
    // font and the stack are put back at its end. Without a stack the own font style
    // applies alone; without an own font style the text keeps its font.
    class OwnStyles
    {
    public:
        OwnStyles(CLQModular* counter, WidgetStateRecord* state)
            : m_sheet(counter->m_styles),
              m_stack(state != nullptr ? dynamic_cast<CGPStyleSheetStack*>(state->styleSheets) : nullptr)
        {
            if (m_stack != nullptr)
                m_pushed = m_sheet.Push(m_stack);
            IGPFontStyle* own = m_sheet.GetFontStyle();
            m_font = own != nullptr ? counter->m_texter->GetDefaultFont() : nullptr;
            if (m_font == nullptr)
                return;
            // Merging fills gaps only: the styles go into an empty font first, the text's
            // own font fills what they leave.
            CGPFont styled;
            WidgetStateRecord none;
            WidgetStateRecord* shown = state != nullptr ? state : &none;
            if (shown->styleSheets != nullptr) {
                shown->styleSheets->ApplyFontStyles(
                    shown, &styled, (m_pushed & CGPStyleSheet::kFontPushed) != 0 ? nullptr : own);
            } else {
                own->ApplyForState(shown, &styled);
                own->ApplyDefault(&styled);
            }
            m_font->MergeInto(&styled);
            m_kept.CopyFrom(m_font);
            m_font->CopyFrom(&styled);
        }
        OwnStyles(const OwnStyles&) = delete;
        OwnStyles& operator=(const OwnStyles&) = delete;
        ~OwnStyles()
        {
            if (m_font != nullptr)
                m_font->CopyFrom(&m_kept);
            if (m_stack != nullptr)
                m_sheet.Pop(m_stack, m_pushed);
        }

    private:
        CGPStyleSheet& m_sheet;      // the counter's
        CGPStyleSheetStack* m_stack; // the state's, borrowed; null without one
        uint8_t m_pushed = 0;
        CGPFont* m_font = nullptr; // the texter's, borrowed
        CGPFont m_kept;
    };

    void PutFlag(uint16_t bit, bool on)
    {
        m_stepFlags = static_cast<uint16_t>(on ? (m_stepFlags | bit) : (m_stepFlags & ~bit));
    }
    void RebuildText()
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", ShownValue(m_index, m_count));
        m_texter->ResetElements();
        m_texter->AppendText(text, false);
        SetCachedSize(-1, -1, false);
        (void)RequestArrange();
    }

    int32_t m_count;
    int32_t m_index = 0;
    uint16_t m_stepFlags = kModularForwards;
    uint16_t m_stepInterval = 5000;
    // The seat text settings of OnSeatChange.
    uint16_t m_seatText = 0;
    std::unique_ptr<Texter> m_texter;
    CGPStyleSheet m_styles;
};
