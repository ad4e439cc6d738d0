#pragma once

#include <cstdint>

#include "GP/IGPPainterText.h"

// The text painter of edit fields (type name "edit"): draws the selection background besides
// the text marks. User-interface thread only.
class IGPPainterEdit : public IGPPainterText
{
public:
    // A byte kept for the owner; the painter does not read it.
    virtual uint8_t GetByteOption() = 0;
    virtual void SetByteOption(uint8_t value) = 0;
    virtual uint32_t GetSelectionBackColor() = 0;
    virtual void SetSelectionBackColor(uint32_t color) = 0;

protected:
    virtual ~IGPPainterEdit() = default;
};
