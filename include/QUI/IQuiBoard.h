#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiBuddy.h"
#include "QXV/ForwardQXV.h"

// The "board" control: a buddy that draws a board under or over its wrapped control. The
// order of the operations is part of the contract between separately built libraries.
class IQuiBoard : public IQuiBuddy
{
public:
    // Borrowed; null while the board has no painter manager.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // Kept without a reference: the caller keeps the object alive while the board uses it.
    virtual void SetBoardSource(IQXVObject* source) = 0;
    // Widget option bit 6: the board is drawn over the wrapped control.
    virtual bool IsBoardOver() = 0;
    virtual void SetBoardOver(bool over) = 0;

protected:
    ~IQuiBoard() = default;
};
