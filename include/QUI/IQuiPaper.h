#pragma once

#include <cstdint>

#include "QUI/IQuiControlX.h"

class IQuiBackground;
class IQuiBorder;

// The "paper" control: a framed sheet, a border around a background around a 3 x 3 grid
// whose corner cells hold corner marks. Positions name the cells: 0 left, 1 top, 2 right,
// 3 bottom, 4 centre, 5 top-left, 6 bottom-left, 7 top-right, 8 bottom-right, 9 none, any
// other value the centre. Corner codes: 1 top-right, 2 bottom-left, 3 bottom-right, any
// other top-left. The order of the operations is part of the contract between separately
// built libraries.
class IQuiPaper : public IQuiControlX
{
public:
    // The controls of the outer border ("border"), the background ("background") and a
    // corner mark ("angular"), made on the first request and found again later; borrowed,
    // they live as long as their widgets.
    virtual IQuiBorder* GetBorder() = 0;
    virtual IQuiBackground* GetBackground() = 0;
    virtual IQuiBorder* GetCorner(int32_t corner) = 0;
    // The control of the cell's widget (none is made), borrowed; null for position 9 or an
    // empty cell.
    virtual IQuiControl* GetCellControl(int32_t position) = 0;
    // The cell takes the control's widget (null empties it); nothing for position 9.
    virtual void SetCellControl(int32_t position, IQuiControl* control) = 0;
    // The fixed sizes of the outer columns and rows; a setter makes the size fixed.
    virtual int32_t GetLeftWidth() = 0;
    virtual void SetLeftWidth(int32_t width) = 0;
    virtual int32_t GetRightWidth() = 0;
    virtual void SetRightWidth(int32_t width) = 0;
    virtual int32_t GetTopHeight() = 0;
    virtual void SetTopHeight(int32_t height) = 0;
    virtual int32_t GetBottomHeight() = 0;
    virtual void SetBottomHeight(int32_t height) = 0;

protected:
    ~IQuiPaper() = default;
};
