#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The buddy kinds (decorations around one control). The order of the operations is part of
// the contract between separately built libraries.
class IQuiBuddy : public IQuiControlX
{
public:
    // Borrowed; null without one.
    virtual IGPLayouterBuddy* GetLayouter() = 0;
    // Borrowed: it outlives the control.
    virtual void SetLayouter(IGPLayouterBuddy* layouter) = 0;
    // The wrapped widget's public control; null when none.
    virtual IQuiControl* GetControl() = 0;
    // The buddy wraps the control's widget (null: none).
    virtual void SetControl(IQuiControl* control) = 0;
    // The four option bytes, left in the low byte.
    virtual uint32_t GetOptions() = 0;
    virtual void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom) = 0;

protected:
    ~IQuiBuddy() = default;
};
