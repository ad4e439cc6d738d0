#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// A source of the three seat states that a widget state record takes before a widget runs:
// layer, display and mark. Each answer is asked with the widget's id (0 without a widget)
// and a value of the asker's; 0 means no answer, and leaves the record's byte as it is.
// Seats supply their own states through a filler on the stack; a public control may hand
// its own counted supplier. Called on the user-interface thread.
class IGPStateSupplier : public IQXVObject
{
public:
    // 0 none, 1 not selected, 2 selected.
    virtual uint8_t GetLayerValue(uint32_t widgetId, uint32_t value) = 0;
    // 0 shown, 1 not drawn, 2 hidden.
    virtual uint8_t GetDisplayValue(uint32_t widgetId, uint32_t value) = 0;
    // 0-3.
    virtual uint8_t GetMarkValue(uint32_t widgetId, uint32_t value) = 0;
    virtual ~IGPStateSupplier() = default;
};
