#pragma once

#include <cstdint>

// What a layout answers to IGPWidget2::GetChildMove, the question of a sash or a dragger
// that moves its own seat between two points: how the seat may move. The asker fills the
// defaults; the layouts that answer (box, splitter, table) write their fields.
//
// The untyped arguments of the sash operations, as the layouts read them:
//   GetChildMove(seat, from point, to point, ChildMoveRecord*, 0): the seat of the moving
//     widget and the two points (CGPPoint*) in the layout's coordinates.
//   AdjustChildMove(widget, CGPRect* in/out, ArrangeContext* frame or 0, 0): the dragged
//     widget, and its rectangle, which the layout keeps within the range it allows.
struct ChildMoveRecord
{
    // Set to 1 by a layout that answered.
    uint32_t handled = 0;
    // 0 along y only (a column), 1 along x only (a row), 7 both.
    uint8_t kind = 7;
    int32_t dx = 0;
    int32_t dy = 0;
};

inline constexpr uint8_t kChildMoveVertical = 0;
inline constexpr uint8_t kChildMoveHorizontal = 1;
inline constexpr uint8_t kChildMoveBoth = 7;
