#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiScrollBase.h"

// The "scroll" control: a 2 x 2 table of a scroller (row 0, column 0), the vertical bar
// (0, 1), the horizontal bar (1, 0) and the corner arrow (1, 1). Part controls are made on
// first request around the frame's widgets and live as long as them; answers are borrowed,
// controls handed in borrowed for the call. The order of the operations is part of the
// contract between separately built libraries.
class IQuiScrollFrame : public IQuiScrollBase
{
public:
    // "scrollbar" controls named "horz_scrollbar" and "vert_scrollbar"; null for a bar the
    // frame was made without.
    virtual IQuiControl* GetHorzScrollBar() = 0;
    virtual IQuiControl* GetVertScrollBar() = 0;
    // The corner arrow as a "scrollarrow" named "diagonal_arrow"; null without one.
    virtual IQuiControl* GetDiagonalArrow() = 0;
    // The pass mode (0..3) of the horizontal bar's, the vertical bar's and the corner's
    // cells, in that order.
    virtual void SetBarCellsValue(uint8_t value) = 0;
    // The scroller as a "scroller" named "embed_scroller".
    virtual IQuiControl* GetScroller() = 0;
    // The cells, borrowed: the scroller's, a bar's, the corner's.
    virtual IGPWidgetSeat* GetScrollerCell() = 0;
    virtual IGPWidgetSeat* GetBarCell(bool horizontal) = 0;
    virtual IGPWidgetSeat* GetCornerCell() = 0;
    // The scrolled content: the embedded scroller's wrapped control.
    virtual IQuiControl* GetControl() = 0;
    virtual void SetControl(IQuiControl* control) = 0;
    // Showing gives the corner cell back its show mode (0) and turns the corner arrow's
    // auto-disable on; hiding turns it off and sets the corner cell's show mode 2.
    virtual void ShowDiagonalArrow() = 0;
    virtual void HideDiagonalArrow() = 0;
    virtual bool IsDiagonalSplit() = 0;
    virtual void SetDiagonalSplit(bool split) = 0;
    // Wrappers between a cell and its part; false when nothing changed.
    virtual bool ReplaceWrapper(IQuiControl* newWrapper, IQuiControl* oldWrapper) = 0;
    virtual bool ReplaceBarWrapper(bool row, IQuiControl* newWrapper, IQuiControl* oldWrapper) = 0;
    virtual bool WrapBar(bool row, IQuiControl* wrapper) = 0;
    virtual bool WrapScroller(IQuiControl* wrapper) = 0;

protected:
    ~IQuiScrollFrame() = default;
};
