#include <climits>
#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/dragging/SashDrag.h"

// note [sash moves]
// A sash seated between two children of the box, or a dragger that moves its own seat,
// asks the box (the records are ChildMoveRecord's):
//   GetChildMove(seat, from, to, record): for a seat of this box the record is handled (1)
//     and tells, for a column, kind 0 and dy = to.y - from.y, for a row, kind 1 and
//     dx = to.x - from.x; the parent is asked as well. Answers whether either answered.
//   AdjustChildMove(widget, rect, frame): the parent first; else the dragged rectangle is
//     kept within the range that the seat the widget resizes allows (SashLimitRect), inside
//     the box.
//   MoveChildSeat(record, rect, mover, relative, final): the parent first; a live step
//     (not final) gives the seat beside the mover the length up to the sash (SashApply); the
//     final step answers true without acting, the live steps having placed the seat.
// Both resize operations take their flags from GetResizeOptions.

void CLKLayoutBox::GetResizeOptions(uint8_t which, uint8_t options[4])
{
    options[0] = 0;
    options[1] = 0;
    options[2] = which == kBoxResizeMove ? 1 : 0;
    options[3] = 0;
}

SashSettings CLKLayoutBox::ResizeSettings(uint8_t which)
{
    uint8_t options[4] = {0, 0, 0, 0};
    GetResizeOptions(which, options);
    SashSettings settings;
    settings.horizontal = m_direction == 0;
    settings.keepCrossEdges = options[0] != 0;
    settings.measureSpans = options[1] != 0;
    settings.requestArrange = options[2] != 0;
    settings.towardsNext = options[3] != 0;
    // The box's own area, in its coordinates; everything without a seat.
    settings.rect = CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    if (GetSeat(false) != nullptr) {
        GetWidgetSeatRect(this, &settings.rect);
        settings.rect.MoveTo(0, 0);
    }
    return settings;
}

// See note [sash moves].
bool CLKLayoutBox::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                 bool relative, bool final)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidget2* parent = GetParent();
    if (parent != nullptr && parent->MoveChildSeat(seatRecord, rect, mover, relative, final))
        return true;
    if (final)
        return true;
    SashSettings settings = ResizeSettings(kBoxResizeMove);
    return SashApplyForWidget(this, mover, nullptr, rect, &settings);
}

bool CLKLayoutBox::AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t d)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidget2* parent = GetParent();
    if (parent != nullptr && parent->AdjustChildMove(widget, rect, frame, d))
        return true;
    auto* limited = reinterpret_cast<CGPRect*>(rect);
    if (limited == nullptr)
        return false;
    SashSettings settings = ResizeSettings(kBoxResizeAdjust);
    return SashLimitRectForWidget(this, reinterpret_cast<IGPWidgetImpl*>(widget),
                                  reinterpret_cast<ArrangeContext*>(frame), limited, &settings);
}

bool CLKLayoutBox::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const auto* start = reinterpret_cast<const CGPPoint*>(from);
    const auto* end = reinterpret_cast<const CGPPoint*>(to);
    auto* move = reinterpret_cast<ChildMoveRecord*>(record);
    bool answered = false;
    if (OwnNode(reinterpret_cast<IGPWidgetSeatImpl*>(seat)) != nullptr && start != nullptr &&
        end != nullptr && move != nullptr) {
        const bool column = m_direction == 1;
        move->handled = 1;
        move->kind = column ? kChildMoveVertical : kChildMoveHorizontal;
        move->dx = column ? 0 : ClampToCoord(static_cast<int64_t>(end->x) - start->x);
        move->dy = column ? ClampToCoord(static_cast<int64_t>(end->y) - start->y) : 0;
        answered = true;
    }
    IGPWidget2* parent = GetParent();
    const bool parentAnswered = parent != nullptr && parent->GetChildMove(seat, from, to, record, e);
    return answered || parentAnswered;
}
