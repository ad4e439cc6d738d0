/*
 * Draws a one-colour rule, up to two pixels thick, along the rectangle's left or top edge.
 */
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"

#include "gui/painting/painters/CLQPainterArgs.h"

CLQSeparatorPainterDefaultMoney::CLQSeparatorPainterDefaultMoney() : CLQSeparatorPainterBase("", "") {}

void CLQSeparatorPainterDefaultMoney::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const bool vertical = CLQPainterArgs(context).GetDirection() != 0;
    // The first colour goes in twice, so m_secondColor is never drawn here.
    DrawPair(*surface, *rect, vertical, vertical ? rect->left : rect->top, m_firstColor, m_firstColor);
}
