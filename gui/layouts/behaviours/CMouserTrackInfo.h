#pragma once

#include <cstdint>
#include <memory>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/pieces/CWidgetPiece.h"

class CWidgetInputEvent;
class IQXVObject;

// Size types of a drag: the edge or corner under the pointer.
inline constexpr uint8_t kSizeLeft = 0;
inline constexpr uint8_t kSizeTop = 1;
inline constexpr uint8_t kSizeRight = 2;
inline constexpr uint8_t kSizeBottom = 3;
inline constexpr uint8_t kSizeOwnNone = 4;
inline constexpr uint8_t kSizeTopLeft = 5;
inline constexpr uint8_t kSizeBottomLeft = 6;
inline constexpr uint8_t kSizeTopRight = 7;
inline constexpr uint8_t kSizeBottomRight = 8;
inline constexpr uint8_t kSizeNone = 9;

// What one tracked left press carries through the platform's drag loop: built on the stack
// of the press, handed to the tracker by address, gone when the press is over. Rectangles
// and points are in window coordinates. Owns its drawing piece and holds its two objects
// with a reference each.
struct CMouserTrackInfo
{
    explicit CMouserTrackInfo(CWidgetInputEvent* pressEvent) : event(pressEvent) {}
    CMouserTrackInfo(const CMouserTrackInfo&) = delete;
    CMouserTrackInfo& operator=(const CMouserTrackInfo&) = delete;

    // Set and read by the draggers.
    uint8_t style = 0;
    uint8_t sizeType = kSizeNone;
    // The pointer moves less than this on both axes: no move step.
    int32_t threshold = 1;
    CGPPoint seatOrigin;
    CGPPoint pressPoint;
    // Written by the end step.
    CGPPoint lastPoint;
    CGPRect seatRect;
    // Drag feedback a subclass draws; taken out of the window's list when the press ends.
    std::unique_ptr<CWidgetPiece> piece;
    RefPtr<IQXVObject> objects[2];
    // The press, borrowed for the press.
    CWidgetInputEvent* event;
    // For subclasses: the selection dragger keeps the pressed seat and its rectangle.
    uintptr_t value = 0;
    CGPRect rect;
    // A move step ran: the pointer passed the threshold at least once.
    bool moved = false;
};
