#pragma once

#include <cstdint>

#include "GP/IGPPainterProvider.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// A line between other widgets, drawn by its "separator" painter in the rectangle less the
// margins. It measures exactly its two length bytes (unsigned, so 200 is 200); the widget
// base adds the margins. Counted as the widget base; user-interface thread only.
class CLQSeparator : public CLQWidgetRect, public CGPPainterManager
{
public:
    // direction: 0 horizontal, 1 vertical, 2 the parent's.
    CLQSeparator(uint8_t direction, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    uint8_t GetOwnDirection() override { return m_direction; }
    CLQPainterManager* GetPainterManager() override { return this; }
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "separator"; }

    void SetDirection(uint8_t direction) { m_direction = direction; }
    // The horizontal (true) or vertical (false) length.
    uint8_t GetLength(bool horizontal) const { return m_lengths[horizontal ? 0 : 1]; }
    void SetLength(bool horizontal, uint8_t length) { m_lengths[horizontal ? 0 : 1] = length; }

protected:
    CLQSeparator(CLQSeparator& source, uint32_t initialCount);
    ~CLQSeparator() override = default;

private:
    uint8_t m_direction;
    uint8_t m_lengths[2] = {0, 0}; // horizontal, vertical
};
