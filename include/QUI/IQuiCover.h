#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBuddy.h"

// The "cover" control: a buddy that paints a cover over its wrapped control. The order of
// the operations is part of the contract between separately built libraries.
class IQuiCover : public IQuiBuddy
{
public:
    // Borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The cover's mode byte.
    virtual uint8_t GetCoverMode() = 0;
    // Replaces the mode byte; the widget's count is left as it is.
    virtual void SetCoverMode(int8_t mode) = 0;

protected:
    ~IQuiCover() = default;
};
