/*
 * Answers measure, arrange and notification calls for a floating child from the seat's flag word,
 * insets and stored rectangles, leaving the rest to the list seat base. The active bit sets the
 * enabled value that both notifications and arrange passes see, while the maximize and anchor bits
 * decide whether arrange info is given out at all. GetFloatRect falls back on MeasureSeat, so the
 * insets also reach a rectangle worked out from a position. ClearChild tells the owning layout
 * before the base clears the seat.
 */
#include "gui/layouts/fore/CWidgetSeatForeNode.h"

#include <new>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/state/WidgetStateFill.h"

// The copy shares the source's icon widget, but m_iconSeat starts empty, so the copy has no seat
// in a bar.
CWidgetSeatForeNode::CWidgetSeatForeNode(CWidgetSeatForeNode& source, IGPWidget2* owner)
    : CWidgetSeatListNode(source, owner),
      // A copy is neither active nor minimized into a bar: those belong to the layout.
      m_foreFlags(source.m_foreFlags & ~(kForeActive | kForeOwnsDivider)), m_insets{source.m_insets[0],
                                                                                    source.m_insets[1],
                                                                                    source.m_insets[2],
                                                                                    source.m_insets[3]},
      m_iconWidget(source.m_iconWidget), m_position(source.m_position), m_floatRect(source.m_floatRect),
      m_savedRect(source.m_savedRect)
{
}

IGPWidgetSeatImpl* CWidgetSeatForeNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatForeNode(*this, owner);
}

void CWidgetSeatForeNode::NotifyParent(uint32_t code, WidgetStateRecord* state, void* detail, uintptr_t value)
{
    if (state != nullptr && (code & kFillEnabled) != 0) {
        state->enabled = HasForeFlag(kForeActive) ? 1 : 0;
        // The bit is cleared once answered, so the base handles only the remaining parts.
        code &= ~kFillEnabled;
    }
    CWidgetSeatListNode::NotifyParent(code, state, detail, value);
}

void CWidgetSeatForeNode::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    CWidgetSeatListNode::MeasureSeat(context, width, height);
    // Only the right and bottom insets count: a child measured 100 wide with a right inset of 5
    // gives 105.
    if (width != nullptr)
        *width = AddCoord(*width, m_insets[2]);
    if (height != nullptr)
        *height = AddCoord(*height, m_insets[3]);
}

void CWidgetSeatForeNode::RunActivePass(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    uint8_t saved[2] = {0, 0};
    if (state != nullptr) {
        saved[0] = state->enabled;
        saved[1] = state->inheritedEnabled;
        const uint8_t active = state->inheritedEnabled != 0 && HasForeFlag(kForeActive) ? 1 : 0;
        state->enabled = state->inheritedEnabled = active;
    }
    if (vertical)
        CWidgetSeatListNode::DoVertArrange(context, parent);
    else
        CWidgetSeatListNode::DoHorzArrange(context, parent);
    // The record is the context's, not the seat's, so the old bytes go back; otherwise an inactive
    // seat's zeros would stay for later readers.
    if (state != nullptr) {
        state->enabled = saved[0];
        state->inheritedEnabled = saved[1];
    }
}

void CWidgetSeatForeNode::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunActivePass(context, parent, false);
}

void CWidgetSeatForeNode::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunActivePass(context, parent, true);
}

CSeatArrangeInfo* CWidgetSeatForeNode::GetArrangeInfo()
{
    const uint8_t anchor = GetAnchor();
    // A new seat has anchor byte 7, yet that counts only once kForeAnchored is set; anchor 2 gives
    // null unless a maximize bit is set.
    const bool anchoredByType = HasForeFlag(kForeAnchored) && (anchor == 0 || anchor == 1 || anchor == 7);
    if (!HasForeFlag(kForeMaxHorz | kForeMaxVert) && !anchoredByType)
        return nullptr;
    return CWidgetSeatListNode::GetArrangeInfo();
}

void CWidgetSeatForeNode::ClearChild()
{
    // Whatever path takes the seat out (the layout's removal, the list's drop-all, the
    // layout's end), the layout must not keep it among its active seats.
    if (auto* fore = dynamic_cast<CLKLayoutFore*>(GetOwner()))
        fore->ForgetSeat(this);
    CWidgetSeatListNode::ClearChild();
}

void CWidgetSeatForeNode::SetInsets(const uint8_t insets[4])
{
    for (int index = 0; index < 4; ++index)
        m_insets[index] = insets[index];
}

void CWidgetSeatForeNode::GetFloatRect(CGPRect* out, ArrangeContext* context)
{
    if (out == nullptr)
        return;
    *out = m_floatRect;
    if (!HasForeFlag(kForePositioned))
        return;
    if (out->IsEmpty()) {
        int32_t width = 0;
        int32_t height = 0;
        MeasureSeat(context, &width, &height);
        *out = CGPRect(m_position.x, m_position.y, AddCoord(m_position.x, width),
                       AddCoord(m_position.y, height));
        return;
    }
    // Only the corner moves: a stored (0, 0, 50, 30) with position (10, 20) gives (10, 20, 60,
    // 50), and m_floatRect itself stays unchanged.
    const int32_t width = out->Width();
    const int32_t height = out->Height();
    *out = CGPRect(m_position.x, m_position.y, AddCoord(m_position.x, width), AddCoord(m_position.y, height));
}
