/*
 * Runs a blinking caret by joining a background mark, a flash that blinks it and a seat that holds
 * the flash for an owner widget. Create must succeed first; until then the other calls do nothing
 * or return null or false. Arranging and drawing go through the seat, while blinking is steered
 * through the flash's count.
 */
#include "gui/widgets/decorations/WidgetCaretCursor.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/decorations/CaretMark.h"
#include "gui/widgets/seats/ArrangeSeatAlone.h"

namespace {

// The children mode in which a caret draws nothing.
constexpr uint8_t kChildrenModeNoCaret = 3;
constexpr uint32_t kCaretColor = 0xFF000000;

} // namespace

bool WidgetCaretCursor::Create(IGPWidget2* owner)
{
    RefPtr<CLWBackground> background = MakeCaretMark();
    RefPtr<CWidgetSeatCursor> seat = MakeRef<CWidgetSeatCursor>(owner, 1);
    // Members are assigned only after this check, so a failed call leaves an earlier caret intact
    // and a held seat implies a flash.
    if (!background || !seat || seat->GetFlash() == nullptr)
        return false;
    TintCaretMark(background.Get(), kCaretColor);
    seat->GetFlash()->SetInnerWidget(background.Get());
    m_background = background;
    m_seat = seat;
    return true;
}

IGPWidget2* WidgetCaretCursor::GetOwner()
{
    return m_seat ? m_seat->GetOwner() : nullptr;
}

CLQFlash* WidgetCaretCursor::GetFlash() const
{
    return m_seat ? m_seat->GetFlash() : nullptr;
}

void WidgetCaretCursor::Arrange(const CGPRect* rect)
{
    if (!m_seat)
        return;
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    ArrangeSeatAlone(m_seat.Get(), &horizontal, &vertical, rect);
}

bool WidgetCaretCursor::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context)
{
    if (!m_seat || context == nullptr || context->childrenMode == kChildrenModeNoCaret)
        return false;
    return m_seat->Draw(surface, clip, context, false);
}

// The flash operations the caret uses: shown is an endless count, hidden a stop.
void WidgetCaretCursor::Show(bool show)
{
    if (!m_seat)
        return;
    m_seat->SetCaretHidden(!show);
    // This starts no timer itself: the flash's next draw does. Repeating it at 255 changes
    // nothing, so the blink keeps its phase.
    if (show)
        m_seat->GetFlash()->SetCount(kFlashEndless);
    else
        m_seat->GetFlash()->Stop();
}

void WidgetCaretCursor::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    if (m_seat)
        m_seat->OnStateChanged(code, previous, current);
}

void WidgetCaretCursor::StopBlink()
{
    // The seat's hidden state stays untouched, unlike with Show(false).
    if (CLQFlash* flash = GetFlash())
        flash->Stop();
}
