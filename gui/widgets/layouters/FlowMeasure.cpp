#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [measuring a row]
// Along the row each seat adds its preferred length (its fixed size on a fixed axis), with
// its reserves on the row's sides added (or taken off when they lie inside the size), and
// the spacing, when that length is above 0; one spacing goes at the end. A companion in the
// gap after a seat needs half its length beyond the spacing: the main length is at least
// the length so far plus that. Across, the largest length wins and grows by the largest
// leading and trailing reserves of the cross sides. A column (direction 1) swaps the two
// results. Seats in a closed fold are left out; sums are formed in 64 bits and saturate.
// A seat asks on each axis for the length the arrangement gives it there: on a fixed axis
// its fixed size, on a consulting one the length it takes from what the consulted seat asks
// for (through a chain of consulting seats down to one that consults none; a ring is cut
// where it closes, at that seat's measured length), else what it measured.

namespace {

struct SeatMeasure
{
    int32_t size[2] = {0, 0};
    uint8_t reserves[4] = {0, 0, 0, 0};
    bool inside = false;
};

// What a seat that consults none asks for on the axis; see note [measuring a row].
int32_t OwnAsked(IGPWidgetSeatBase* seat, uint8_t axis, ArrangeContext* context)
{
    if (seat->GetArrangeType(axis) == kModeFixed)
        return seat->GetFixedSize(false, axis, true);
    return seat->GetMeasuredSize(context, axis != 0);
}

int32_t ConsultAsked(IGPWidgetSeatBase* seat, IGPWidgetSeatBase* consulted, uint8_t axis,
                     ArrangeContext* context)
{
    std::vector<IGPWidgetSeatBase*> chain{seat};
    IGPWidgetSeatBase* end = consulted;
    while (std::find(chain.begin(), chain.end(), end) == chain.end()) {
        IGPWidgetSeatBase* next = ConsultedSeatOf(end, axis);
        if (next == nullptr || next == end)
            break;
        chain.push_back(end);
        end = next;
    }
    const bool ring = std::find(chain.begin(), chain.end(), end) != chain.end();
    int32_t length = ring ? end->GetMeasuredSize(context, axis != 0) : OwnAsked(end, axis, context);
    for (auto follower = chain.rbegin(); follower != chain.rend(); ++follower)
        length = (*follower)->GetConsultSizeAt(axis, length);
    return length;
}

SeatMeasure MeasureOne(IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    SeatMeasure measure;
    seat->MeasureSeat(context, &measure.size[0], &measure.size[1]);
    // The flow gives a fixed axis its fixed size and a consulting one its consulted length
    // whatever the widget would take, so the row asks for that; a seat out of the pass
    // keeps what it measured.
    for (uint8_t axis = 0; axis < 2; ++axis) {
        const uint8_t type = seat->GetArrangeType(axis);
        if ((type != kModeFixed && type != kModeConsult) || !seat->TakesPart(axis, context))
            continue;
        if (type == kModeFixed) {
            measure.size[axis] = seat->GetFixedSize(false, axis, true);
            continue;
        }
        IGPWidgetSeatBase* consulted = ConsultedSeatOf(seat, axis);
        if (consulted != nullptr && consulted != seat)
            measure.size[axis] = ConsultAsked(seat, consulted, axis, context);
    }
    measure.inside = seat->GetSideReserves(measure.reserves);
    return measure;
}

} // namespace

void MeasureFlow(IQXVObjectIterator* iterator, ArrangeContext* context, int32_t* width, int32_t* height,
                 FlowMeasureParams* params)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    if (iterator == nullptr || params == nullptr)
        return;
    const uint8_t along = params->direction != 0 ? 1 : 0;
    const uint8_t across = 1 - along;
    int64_t main = 0;
    int64_t least = 0;
    int32_t cross = 0;
    uint8_t leading = 0;
    uint8_t trailing = 0;
    CLQFoldStacker folds;
    SeatWalk walk(iterator, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        if (folds.IsFolded(along == 0, seat, nullptr))
            continue;
        const SeatMeasure measure = MeasureOne(seat, context);
        const int64_t reserve = static_cast<int64_t>(measure.reserves[along]) + measure.reserves[along + 2];
        const int64_t length = measure.size[along] + (measure.inside ? -reserve : reserve);
        if (length > 0)
            main += length + params->spacing;
        cross = std::max(cross, measure.size[across]);
        leading = std::max(leading, measure.reserves[across]);
        trailing = std::max(trailing, measure.reserves[across + 2]);
        IGPWidgetSeatImpl* companion = params->companions ? seat->GetCompanion() : nullptr;
        if (companion != nullptr) {
            const int64_t half = companion->GetMeasuredSize(context, along != 0) / 2;
            least = std::max(least, main + std::max<int64_t>(0, half - params->spacing));
        }
    }
    if (main > 0)
        main -= params->spacing;
    main = std::max(main, least);
    params->leadingReserve = leading;
    params->trailingReserve = trailing;
    int32_t result[2] = {ClampToCoord(main), AddCoord(cross, static_cast<int64_t>(leading) + trailing)};
    if (along == 1)
        std::swap(result[0], result[1]);
    if (width != nullptr)
        *width = result[0];
    if (height != nullptr)
        *height = result[1];
}

void MeasureOverlay(IQXVObjectIterator* iterator, ArrangeContext* context, int32_t* width, int32_t* height,
                    uint8_t reserves[4])
{
    int32_t largest[2] = {0, 0};
    uint8_t sides[4] = {0, 0, 0, 0};
    SeatWalk walk(iterator, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const SeatMeasure measure = MeasureOne(seat, context);
        for (int axis = 0; axis < 2; ++axis) {
            const int64_t room = static_cast<int64_t>(measure.reserves[axis]) + measure.reserves[axis + 2];
            largest[axis] = std::max(largest[axis], AddCoord(measure.size[axis], room));
        }
        for (int side = 0; side < 4; ++side)
            sides[side] = std::max(sides[side], measure.reserves[side]);
    }
    if (width != nullptr)
        *width = largest[0];
    if (height != nullptr)
        *height = largest[1];
    if (reserves != nullptr)
        std::copy_n(sides, 4, reserves);
}
