#pragma once

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CLDDataObjectClickHandler;

// The "custom" control: whatever data object the application gives it, drawn by the
// "custom" painter the application provides; clicks go to the click handler. The order of
// the operations is part of the contract between separately built libraries.
class IQuiCustom : public IQuiControlX
{
public:
    // Borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The data the painter draws (its item); borrowed, null while none.
    virtual IBDDataObject* GetData() = 0;
    // The control references the new data, then lets the old go (the same object stays).
    virtual void SetData(IBDDataObject* data) = 0;
    // Kept without a reference: its owner outlives the control or clears it first.
    virtual CLDDataObjectClickHandler* GetClickHandler() = 0;
    virtual void SetClickHandler(CLDDataObjectClickHandler* handler) = 0;

protected:
    ~IQuiCustom() = default;
};
