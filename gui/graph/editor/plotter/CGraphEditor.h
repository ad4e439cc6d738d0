#pragma once

#include "GP/IGPGraphEditor.h"
#include "GP/IGPGraphObject.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"

class CGraphPlotter;

// The process's text editing state of graphs: which object's text is edited, by which
// plotter and where, and which object waits for a double click to be edited. Graph texts
// tell it of redraws, caret moves and changes while they are edited and it passes them to
// the editing plotter. One per process (GetGraphEditor); user-interface thread only.
class CGraphEditor final : public IGPGraphEditor
{
public:
    CGraphEditor() = default;
    CGraphEditor(const CGraphEditor&) = delete;
    CGraphEditor& operator=(const CGraphEditor&) = delete;

    void OnTextRedraw(IGPSurface* context, CGraphTexter* texter, const CGPRect* rect) override;
    void OnTextCaret(CGraphTexter* texter, int32_t first, int32_t second) override;
    void OnTextChanged() override;

    // The edit rectangle: the edited object's bounds in graph coordinates; empty when none.
    const CGPRect& GetEditRect() const { return m_editRect; }
    void SetEditRect(const CGPRect& rect) { m_editRect = rect; }
    IGPGraphObject* GetEdited() const { return m_edited.Get(); }
    CGraphPlotter* GetPlotter() const { return m_plotter; }
    // The edited object's own text; null when nothing is edited or the object keeps none.
    CGraphTexter* GetEditedText() const;
    // The edited object (null for none) and its plotter; the rectangle becomes empty.
    void SetEdited(IGPGraphObject* object, CGraphPlotter* plotter);
    IGPGraphObject* GetPending() const { return m_pending.Get(); }
    void SetPending(IGPGraphObject* object, CGraphPlotter* plotter);
    // Forgets the edited and the pending object when the plotter is the one they belong to.
    void ForgetPlotter(CGraphPlotter* plotter);

private:
    CGPRect m_editRect;
    // The edited and the pending object are held with a reference: an undo may take them out
    // of the graph while the editor still names them.
    RefPtr<IGPGraphObject> m_pending;
    RefPtr<IGPGraphObject> m_edited;
    CGraphPlotter* m_plotter = nullptr;        // not counted: forgets itself when destroyed
    CGraphPlotter* m_pendingPlotter = nullptr; // not counted, as above
};

// The graph editor of the process, made on first use and kept until the process ends.
CGraphEditor& GetGraphEditor();
