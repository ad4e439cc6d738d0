/*
 * Keeps an editing caret's focus flag, hidden flag and rectangle, passing changes to m_caret,
 * which after Bind is used only while it has a seat.
 */
#include "gui/layouts/text/richtable/CLQEditCursor.h"

CLQEditCursor::CLQEditCursor(IGPWidgetImpl* widget)
{
    m_caret.Bind(widget);
    ShowCaret();
}

void CLQEditCursor::ShowCaret()
{
    if (m_caret.GetSeat() != nullptr)
        m_caret.Show(IsShown());
}

void CLQEditCursor::SetFocus(bool focused)
{
    m_focused = focused;
    ShowCaret();
}

void CLQEditCursor::Hide(bool hidden)
{
    // The grid passes !editing, so entering edit mode arrives here as false and clears the flag.
    m_hidden = hidden;
    ShowCaret();
}

void CLQEditCursor::SetRect(const CGPRect& rect)
{
    // Stored even without a seat, when nothing is arranged.
    m_rect = rect;
    if (m_caret.GetSeat() != nullptr)
        m_caret.ArrangeAlone(rect);
}

bool CLQEditCursor::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context)
{
    if (!IsShown() || m_caret.GetSeat() == nullptr || surface == nullptr)
        return false;
    return m_caret.Draw(surface, clip, context);
}

void CLQEditCursor::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    if (m_caret.GetSeat() != nullptr)
        m_caret.OnStateChanged(code, previous, current);
}
