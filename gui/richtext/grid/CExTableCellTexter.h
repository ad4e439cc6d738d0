#pragma once

#include "gui/richtext/document/CExTexter.h"

// The rich text of one grid cell: editable and rich, without a prefix character.
class CExTableCellTexter final : public CExTexter
{
public:
    CExTableCellTexter() : CExTexter(true, true, 0) {}

    // The grid's edit state takes the caret rectangle once the grid edits its cells; until
    // then the cell has nowhere to show a caret, so nothing is done.
    void OnCaretRect(IGPSurface*, const CGPRect*) override {}
};
