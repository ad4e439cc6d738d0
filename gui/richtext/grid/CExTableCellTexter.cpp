/*
 * Forwards a caret rectangle with itself as sender; without an edit state nothing happens.
 */
#include "gui/richtext/grid/CExTableCellTexter.h"

#include "gui/richtext/grid/input/CExTableEditState.h"

void CExTableCellTexter::OnCaretRect(IGPSurface* surface, const CGPRect* rect)
{
    if (CExTableEditState* state = FindEditState())
        state->OnCaretRect(surface, this, rect);
}
