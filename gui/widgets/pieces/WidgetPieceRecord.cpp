/*
 * Fills the record either for a drawer or, with drawer left null, for a caller's value.
 */
#include "gui/widgets/pieces/WidgetPieceRecord.h"

WidgetPieceRecord::WidgetPieceRecord(IGPWidgetImpl* drawer, const CGPRect& pieceRect, const CGPRect& drawRect,
                                     const CGPRect& clipRect)
    : drawer(drawer), pieceRect(pieceRect), drawRect(drawRect), clipRect(clipRect)
{
}

WidgetPieceRecord::WidgetPieceRecord(uintptr_t value, const CGPPoint& point, const CGPRect& rect,
                                     IGPAnimator* frameHook)
    : value(value), pieceRect(rect), frameHook(frameHook)
{
    // The move must come before the copies: left 10 and x 5 give 15 in all three.
    pieceRect.Offset(point.x, point.y);
    drawRect = pieceRect;
    clipRect = pieceRect;
}
