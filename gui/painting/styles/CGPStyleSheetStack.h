#pragma once

#include "GP/IGPStyleSheetStack.h"
#include "common/containers/CCallbackStack.h"

// The window's style-sheet stack, made by every arrange context and window root: three
// stacks of font, pen and brush styles, each stacked style held with one reference taken
// by its push. Every push is matched by a pop with the push's answer before the pass moves
// on; styles still stacked when the stack goes are released with it.
class CGPStyleSheetStack final : public IGPStyleSheetStack
{
public:
    CGPStyleSheetStack();

    // note [two passes]
    // The extra style (may be null) is pushed for the call. Every stacked style, from the top
    // down, merges its state variant into the target; then every one merges its default.
    // Merging fills only what is still unset, so the extra style beats the stack, a sheet
    // pushed later beats one pushed earlier, and any state variant beats every default. A
    // null target takes nothing.
    void ApplyFontStyles(WidgetStateRecord* state, CGPFont* font, IGPFontStyle* extra) override;
    void ApplyBrushStyles(WidgetStateRecord* state, CGPBrush* brush, IGPBrushStyle* extra) override;
    void ApplyPenStyles(WidgetStateRecord* state, CGPPen* pen, IGPPenStyle* extra) override;

    // False for null, or when the style cannot be stacked; else one reference taken and
    // the style on top.
    [[nodiscard]] bool PushFontStyle(IGPFontStyle* style);
    [[nodiscard]] bool PushBrushStyle(IGPBrushStyle* style);
    // With pushed (the matching push's answer) the top style is popped and released;
    // without it, or on an empty stack, nothing happens.
    void PopFontStyle(bool pushed);
    void PopBrushStyle(bool pushed);

private:
    CCallbackStack m_fonts;
    CCallbackStack m_pens;
    CCallbackStack m_brushes;
};
