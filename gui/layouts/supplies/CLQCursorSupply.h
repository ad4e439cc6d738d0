#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

class IGPCursorSupplier;

// A behaviour that hands its cursor supplier to the pointer input passing through it: while
// the inner widget handles the input, the record's cursor supplier is the supply's (null
// without one, hiding the ancestors' from the subtree). User-interface thread only.
class CLQCursorSupply final : public CLQWidgetIncarnate
{
public:
    // No inner widget, no cursor.
    explicit CLQCursorSupply(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    // Releases the old supplier and keeps the new one (null for none).
    void SetCursor(IGPCursorSupplier* cursor);
    IGPCursorSupplier* GetCursor() const { return m_cursor; }

private:
    CLQCursorSupply(CLQCursorSupply& source, uint32_t initialCount);
    ~CLQCursorSupply() override;

    IGPCursorSupplier* m_cursor = nullptr; // one reference
};
