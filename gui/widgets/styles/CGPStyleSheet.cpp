/*
 * Pushes a sheet's font and brush onto a style stack and later pops them, the returned mask
 * linking both calls.
 */
#include "gui/widgets/styles/CGPStyleSheet.h"

#include "gui/painting/styles/CGPStyleSheetStack.h"

uint8_t CGPStyleSheet::Push(CGPStyleSheetStack* stack)
{
    if (stack == nullptr)
        return 0;
    uint8_t mask = 0;
    if (stack->PushFontStyle(m_font.Get()))
        mask |= kFontPushed;
    if (stack->PushBrushStyle(m_brush.Get()))
        mask |= kBrushPushed;
    return mask;
}

void CGPStyleSheet::Pop(CGPStyleSheetStack* stack, uint8_t mask)
{
    if (stack == nullptr)
        return;
    // Both pops are called even for mask 0; the flag carries the difference.
    stack->PopFontStyle((mask & kFontPushed) != 0);
    stack->PopBrushStyle((mask & kBrushPushed) != 0);
}
