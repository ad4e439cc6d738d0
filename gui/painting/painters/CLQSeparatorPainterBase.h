#pragma once

#include <cstdint>

#include "GP/IGPPainterSeparator.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

class CLQPainterArgs;

// What the separator painters share: the kind and two colours (0xFF8A8A8A, 0xFFDFDFDF),
// and the pair of one-pixel lines across the rectangle that both draw. The context widget's
// direction decides: non-zero is vertical; without a widget the lines are horizontal.
class CLQSeparatorPainterBase : public CLQPainterImpl<IGPPainterSeparator>
{
public:
    int32_t GetKind() override;
    uint32_t GetFirstColor() override;
    void SetFirstColor(uint32_t color) override;
    uint32_t GetSecondColor() override;
    void SetSecondColor(uint32_t color) override;

protected:
    using CLQPainterImpl::CLQPainterImpl;

    // A line at the position across the rectangle in the first colour and, when the next
    // position is still inside, one there in the second colour: vertical lines at x when
    // vertical, else horizontal ones at y.
    static void DrawPair(IGPSurface& surface, const CGPRect& r, bool vertical, int32_t at, uint32_t first,
                         uint32_t second);

    uint32_t m_firstColor = 0xFF8A8A8A;
    uint32_t m_secondColor = 0xFFDFDFDF;
};
