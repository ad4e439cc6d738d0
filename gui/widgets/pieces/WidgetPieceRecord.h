#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPAnimator.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"

// What a widget fills before it prepares or redraws its drawing piece
// (CWidgetPieceManager). Rectangles are in window coordinates. Lives on the caller's stack
// for the one call.
struct WidgetPieceRecord
{
    // The drawer is borrowed: it must outlive the piece it draws.
    WidgetPieceRecord(IGPWidgetImpl* drawer, const CGPRect& pieceRect, const CGPRect& drawRect,
                      const CGPRect& clipRect);
    // The piece, draw and clip rectangles all take rect moved by point. The hook gains a
    // reference for the record's life (null for none).
    WidgetPieceRecord(uintptr_t value, const CGPPoint& point, const CGPRect& rect, IGPAnimator* frameHook);

    // The new pending rectangle of the piece: when not empty it replaces the piece, draw
    // and clip rectangles in the draw that PreparePiece makes at once.
    CGPRect firstRect;
    // Rectangles whose pixels are saved as well.
    CGPRectList region;
    IGPWidgetImpl* drawer = nullptr;
    // The caller's value of the second form.
    uintptr_t value = 0;
    CGPRect pieceRect;
    CGPRect drawRect;
    CGPRect clipRect;
    uint8_t percent[4] = {100, 100, 100, 100};
    // The first byte is the alpha of the layer the piece draws in.
    uint8_t alpha[2] = {255, 255};
    RefPtr<IGPAnimator> frameHook;
};
