#include "gui/painting/styles/CGPStyleSheetStack.h"

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPPenStyle.h"
#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("painting")

namespace {

// Stacked styles are kept as IQXVObject pointers, each holding the push's reference.
void ReleaseStyle(void* style, uintptr_t)
{
    static_cast<IQXVObject*>(style)->Release();
}

bool PushStyle(CCallbackStack& stack, IQXVObject* style)
{
    if (style == nullptr || !stack.Push(style, 0))
        return false;
    style->AddRef();
    return true;
}

void PopStyle(CCallbackStack& stack, bool pushed)
{
    if (!pushed)
        return;
    if (void* style = stack.Pop(nullptr))
        ReleaseStyle(style, 0);
}

void ApplyStacked(const CCallbackStack& stack, const void* extra)
{
    if (extra != nullptr || stack.Peek(nullptr) != nullptr)
        QXV_FIXME("applying stacked styles needs the styles' own passes");
}

} // namespace

CGPStyleSheetStack::CGPStyleSheetStack()
    : m_fonts(ReleaseStyle), m_pens(ReleaseStyle), m_brushes(ReleaseStyle)
{
}

void CGPStyleSheetStack::ApplyFontStyles(WidgetStateRecord*, CGPFont*, IGPFontStyle* extra)
{
    ApplyStacked(m_fonts, extra);
}

void CGPStyleSheetStack::ApplyBrushStyles(WidgetStateRecord*, CGPBrush*, IGPBrushStyle* extra)
{
    ApplyStacked(m_brushes, extra);
}

void CGPStyleSheetStack::ApplyPenStyles(WidgetStateRecord*, CGPPen*, IGPPenStyle* extra)
{
    ApplyStacked(m_pens, extra);
}

bool CGPStyleSheetStack::PushFontStyle(IGPFontStyle* style)
{
    return PushStyle(m_fonts, style);
}

bool CGPStyleSheetStack::PushBrushStyle(IGPBrushStyle* style)
{
    return PushStyle(m_brushes, style);
}

void CGPStyleSheetStack::PopFontStyle(bool pushed)
{
    PopStyle(m_fonts, pushed);
}

void CGPStyleSheetStack::PopBrushStyle(bool pushed)
{
    PopStyle(m_brushes, pushed);
}
