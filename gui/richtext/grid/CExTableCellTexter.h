#pragma once

#include "gui/richtext/document/CExTexter.h"

// The rich text of one grid cell: editable and rich, without a prefix character.
class CExTableCellTexter final : public CExTexter
{
public:
    CExTableCellTexter() : CExTexter(true, true, 0) {}

    // Handed to the grid's edit state, which passes it on only for the edited texter.
    void OnCaretRect(IGPSurface* surface, const CGPRect* rect) override;
};
