#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/words/EditorCaret.h"

class IGPSurface;
class IGPWidgetImpl;
struct WidgetDrawContext;

// The editing cursor of a widget that edits in place (the rich table's cell, the graph
// plotter's text): the widget's caret, arranged alone at the cursor's rectangle and shown
// while the widget has the focus and the cursor is not hidden. User-interface thread only.
class CLQEditCursor
{
public:
    // Binds the caret to the widget (not counted: the cursor is part of it).
    explicit CLQEditCursor(IGPWidgetImpl* widget);

    void SetFocus(bool focused);
    void Hide(bool hidden);
    bool IsFocused() const { return m_focused; }
    bool IsHidden() const { return m_hidden; }
    // Shown: focused and not hidden.
    bool IsShown() const { return m_focused && !m_hidden; }

    // In the owner's drawing coordinates; the caret is arranged there at once.
    void SetRect(const CGPRect& rect);
    const CGPRect& GetRect() const { return m_rect; }

    // False when nothing was drawn: hidden, unfocused or without a caret.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current);

    EditorCaret& GetCaret() { return m_caret; }

private:
    void ShowCaret();

    EditorCaret m_caret;
    bool m_focused = false;
    bool m_hidden = false;
    CGPRect m_rect;
};
