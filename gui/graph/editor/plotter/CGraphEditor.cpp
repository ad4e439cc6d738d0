/*
 * Tracks which object's text is being edited and which one waits to be, and relays notices from
 * the edited text to the plotter that edits it. Redraw and caret notices pass only when they come
 * from the edited object's own texter.
 */
#include "gui/graph/editor/plotter/CGraphEditor.h"

#include "PAT/IPATCommandHistory.h"
#include "gui/graph/editor/CGraphTexter.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/plotter/CGraphPlotter.h"

CGraphEditor& GetGraphEditor()
{
    // Never destroyed: texts may report to it while statics are torn down.
    static CGraphEditor* editor = new CGraphEditor;
    return *editor;
}

CGraphTexter* CGraphEditor::GetEditedText() const
{
    IGPGraphObjectImpl* object = GraphObjectImplOf(m_edited.Get());
    return object != nullptr ? object->GetOwnText() : nullptr;
}

void CGraphEditor::SetEdited(IGPGraphObject* object, CGraphPlotter* plotter)
{
    m_edited = RefPtr<IGPGraphObject>(object);
    m_plotter = object != nullptr ? plotter : nullptr;
    // The rectangle is reset here, so SetEditRect has to follow SetEdited.
    m_editRect.SetEmpty();
}

void CGraphEditor::SetPending(IGPGraphObject* object, CGraphPlotter* plotter)
{
    m_pending = RefPtr<IGPGraphObject>(object);
    m_pendingPlotter = object != nullptr ? plotter : nullptr;
}

void CGraphEditor::ForgetPlotter(CGraphPlotter* plotter)
{
    // A null plotter would otherwise match the idle state, where both plotter fields are null.
    if (plotter == nullptr)
        return;
    if (m_pendingPlotter == plotter)
        SetPending(nullptr, nullptr);
    if (m_plotter == plotter) {
        // Editing ends while the object is still held and named here; SetEdited then drops the
        // reference.
        if (m_edited)
            m_edited->SetEditing(false, nullptr);
        SetEdited(nullptr, nullptr);
    }
}

// The text's rectangle is relative to the text's place: it moves to the edit rectangle,
// one pixel down, its bottom kept one pixel higher.
void CGraphEditor::OnTextRedraw(IGPSurface* context, CGraphTexter* texter, const CGPRect* rect)
{
    if (texter == nullptr || rect == nullptr || m_plotter == nullptr || texter != GetEditedText())
        return;
    CGPRect moved(*rect);
    // With the edit rectangle at left 100, top 200, a text rectangle from top 0 to bottom 20 moves
    // to 201 and 221, and its bottom then becomes 220.
    moved.Offset(m_editRect.left, SaturatingAdd(m_editRect.top, 1));
    moved.bottom = SaturatingAdd(moved.bottom, -1);
    m_plotter->InvalidateTextRect(context, &moved);
}

void CGraphEditor::OnTextCaret(CGraphTexter* texter, int32_t first, int32_t second)
{
    if (texter != nullptr && m_plotter != nullptr && texter == GetEditedText())
        m_plotter->OnTextCaret(first, second);
}

void CGraphEditor::OnTextChanged()
{
    if (m_plotter != nullptr)
        m_plotter->GetCommandHistory()->SetFlags(true, 0x01);
}
