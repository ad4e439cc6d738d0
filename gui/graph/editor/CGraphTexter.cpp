/*
 * Counts references to a graph text and passes its change, redraw and caret notices to the
 * attached editor; with none attached, a change still sets the flag that IsGraphChanged reads.
 */
#include "gui/graph/editor/CGraphTexter.h"

#include "GP/IGPGraphEditor.h"
#include "common/runtime/LQAssert.h"

CGraphTexter::CGraphTexter() : CExTexter(true, true, 0) {}

int CGraphTexter::Release()
{
    const int remaining = m_count.Release();
    QXV_ASSERT(remaining >= 0, "a graph text was released more often than it was referenced");
    // The count is held in a local because no member may be touched after this.
    if (remaining == 0)
        delete this;
    return remaining;
}

void CGraphTexter::OnContentChanged()
{
    m_flags = static_cast<uint8_t>(m_flags | kFlagGraphChanged);
    if (m_editor != nullptr)
        m_editor->OnTextChanged();
}

void CGraphTexter::OnCaretRect(IGPSurface* context, const CGPRect* rect)
{
    if (m_editor != nullptr)
        m_editor->OnTextRedraw(context, this, rect);
}

void CGraphTexter::OnCaretMoved(bool shown, int position, bool)
{
    if (m_editor != nullptr)
        m_editor->OnTextCaret(this, position, shown ? 1 : 0);
}
