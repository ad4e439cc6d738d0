#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// Ellipsis modes of a row.
inline constexpr uint8_t kEllipsisNone = 0;
inline constexpr uint8_t kEllipsisClip = 1;
inline constexpr uint8_t kEllipsisFront = 2;
inline constexpr uint8_t kEllipsisMiddle = 3;
inline constexpr uint8_t kEllipsisBack = 4;

// The record of one flow pass of a row with ellipsis handling (see note [ellipsis] in
// SeatEllipsis.cpp). Seats are borrowed.
struct EllipsisRecord
{
    uint8_t direction = 0;
    uint8_t mode = kEllipsisNone;
    // 2 while the first half of the middle mode is scanned.
    uint8_t divisor = 1;
    int16_t spacing = 0;
    // Out: how far the cut seat reaches past the room left for seats, spacing included.
    int32_t overlap = 0;
    int32_t limit = 0;
    // The ellipsis seat's length; 0 when it is out of the flow.
    int32_t ellipsisLength = 0;
    // Out: how many children the step hid.
    int32_t hiddenCount = 0;
    // The middle mode's record of the seat the first half cut.
    int32_t cutOffset = 0;
    int32_t cutLength = 0;
    int32_t cutEllipsisLength = 0;
    IGPWidgetSeatImpl* cutSeat = nullptr;
    IGPWidgetSeatImpl* ellipsisSeat = nullptr;
    // Where the first half of the middle mode stopped.
    IGPWidgetSeatImpl* markerSeat = nullptr;
};

// Resets the ellipsis seat and tells every seat of the row which seat it is.
void PrepareEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record);
// Sizes the ellipsis seat and runs the scan of the record's mode; *used becomes the length
// the shown seats take (the middle mode adds both halves).
void ApplyEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                   int32_t* used);
// Mode 1: the seats that do not fit are hidden, the first of them maybe shown cut.
void ClipOverflow(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                  int32_t* used);
// Modes 2-4: the seats that fit in the room the ellipsis seat leaves stay, the ellipsis seat
// is placed at the cut. backwards walks from the end of the row.
void ScanEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                  int32_t* used, bool backwards);
