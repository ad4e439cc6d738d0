#pragma once

#include "QUI/IQuiControlY.h"

class CQuiSelectionChooser;

// The "selector" control: the wrapped layout's children become selectable through a
// selection chooser. The order of the operations is part of the contract between separately
// built libraries.
class IQuiSelector : public IQuiControlY
{
public:
    // Borrowed; without one a single-selection chooser is made and kept (null only when
    // memory runs out).
    virtual CQuiSelectionChooser* GetChooser() = 0;
    // Takes a reference on the new chooser, gives its widget chooser to the selector widget
    // (none for null), then releases the previous chooser.
    virtual void SetChooser(CQuiSelectionChooser* chooser) = 0;

protected:
    ~IQuiSelector() = default;
};
