#pragma once

#include "common/graphics/CGPRect.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/decorations/WidgetCaretCursor.h"

// The caret holder of the in-place editor (see CBaseEditor): the widget's caret, bound to
// the edited widget. User-interface thread only.
class EditorCaret : public WidgetCaretCursor
{
public:
    // Makes the caret for the widget (not counted: the editor is part of it). Left unbound
    // when memory runs out, so the editor then has no owner to tell.
    void Bind(IGPWidgetImpl* widget) { m_widget = widget != nullptr && Create(widget) ? widget : nullptr; }
    IGPWidgetImpl* GetOwnerWidget() const { return m_widget; }
    void ArrangeAlone(const CGPRect& rect) { Arrange(&rect); }

private:
    IGPWidgetImpl* m_widget = nullptr;
};
