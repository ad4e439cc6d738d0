#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPWidgetSeatBase;

// Bits of the drag state's flag word.
inline constexpr uint16_t kFlipDragHorizontal = 0x0001;
inline constexpr uint16_t kFlipDragEnabled = 0x0002;
inline constexpr uint16_t kFlipDragMovesDrawing = 0x0004;

// The drag state of the paged layouts (flip and layer layouts): the pages follow the
// pointer by an offset along one axis while it drags, and a drag that ends past half a
// page turns to the neighbour. Embedded in its layout; user-interface thread only.
class FlipDragState
{
public:
    // Bits 0-2 set, offset 0.
    void Reset();
    void SetModes(bool enabled, bool movesDrawing);
    void SetHorizontal(bool horizontal);
    // See note [page drag] in FlipDragState.cpp. -1 back a page, 1 forward, 0 stay.
    int Accumulate(IGPWidgetImpl* widget, ArrangeContext* context, int32_t dx, int32_t dy, bool finish);
    // The current page drawn shifted by the offset, and the page it uncovers beside it; the
    // context's origin is put back after each.
    void Draw(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context,
              IGPWidgetSeatBase* current, IGPWidgetSeatBase* next, IGPWidgetSeatBase* previous);

    int32_t GetOffset() const { return m_offset; }
    uint16_t GetFlags() const { return m_flags; }

private:
    bool IsHorizontal() const { return (m_flags & kFlipDragHorizontal) != 0; }

    int32_t m_offset = 0;
    uint16_t m_flags = kFlipDragHorizontal | kFlipDragEnabled | kFlipDragMovesDrawing;
};
