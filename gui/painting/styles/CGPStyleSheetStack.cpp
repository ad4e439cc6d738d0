/*
 * Applies stacked font, brush and pen styles to a target, with an optional extra style on top for
 * the length of one call. The public methods only choose the stack; the shared helpers do the
 * pushing, walking and popping. Popping takes whatever is on top, so pushes and pops must nest
 * strictly.
 */
#include "gui/painting/styles/CGPStyleSheetStack.h"

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPPenStyle.h"

namespace {

// Stacked styles are kept as IQXVObject pointers, each holding the push's reference.
void ReleaseStyle(void* style, uintptr_t)
{
    // The void pointer must be cast back to the very type it was stored as, since a style's
    // interface pointer may have another address.
    static_cast<IQXVObject*>(style)->Release();
}

bool PushStyle(CCallbackStack& stack, IQXVObject* style)
{
    if (style == nullptr || !stack.Push(style, 0))
        return false;
    // The reference is taken only after the push succeeded, so a failed push leaves nothing to
    // undo.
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

// See note [two passes] in the header: state variants from the top down, then defaults.
template <typename Style, typename Target>
void ApplyStacked(CCallbackStack& stack, WidgetStateRecord* state, Target* target, Style* extra)
{
    if (target == nullptr)
        return;
    // If the extra style is null or cannot be stacked, both passes still run over the styles
    // already there.
    const bool pushed = PushStyle(stack, extra);
    CCallbackStack::Position position = nullptr;
    for (void* style = stack.GetFirst(&position, nullptr); style != nullptr;
         style = stack.GetNext(&position, nullptr))
        static_cast<Style*>(static_cast<IQXVObject*>(style))->ApplyForState(state, target);
    // Starts again from the top once all state variants are in: a lower style's state colour is
    // thus set before an upper style's default colour is tried.
    for (void* style = stack.GetFirst(&position, nullptr); style != nullptr;
         style = stack.GetNext(&position, nullptr))
        static_cast<Style*>(static_cast<IQXVObject*>(style))->ApplyDefault(target);
    PopStyle(stack, pushed);
}

} // namespace

CGPStyleSheetStack::CGPStyleSheetStack()
    : m_fonts(ReleaseStyle), m_pens(ReleaseStyle), m_brushes(ReleaseStyle)
{
}

void CGPStyleSheetStack::ApplyFontStyles(WidgetStateRecord* state, CGPFont* font, IGPFontStyle* extra)
{
    ApplyStacked(m_fonts, state, font, extra);
}

void CGPStyleSheetStack::ApplyBrushStyles(WidgetStateRecord* state, CGPBrush* brush, IGPBrushStyle* extra)
{
    ApplyStacked(m_brushes, state, brush, extra);
}

void CGPStyleSheetStack::ApplyPenStyles(WidgetStateRecord* state, CGPPen* pen, IGPPenStyle* extra)
{
    // The class has no push for pens, so the extra style is the only one met here.
    ApplyStacked(m_pens, state, pen, extra);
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
