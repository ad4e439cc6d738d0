/*
 * Tracks open and closed ranges while a row is walked: begin markers push a state, end markers pop
 * it, and the innermost state decides whether an ordinary seat is skipped. Each seat must be
 * passed once and in order, since a missed marker shifts every later state.
 */
#include "gui/widgets/layouters/CLQFoldStacker.h"

#include "GP/IGPSeatRecorder.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

bool CLQFoldStacker::IsFolded(bool horizontal, IGPWidgetSeatImpl* seat, ArrangeContext* context)
{
    if (seat == nullptr)
        return true;
    if (seat->IsFoldMarker(kFoldNestedBegin)) {
        // A range nested in a closed one stays closed whatever its own state.
        m_states.push_back(IsOpen() && seat->IsFoldOpen());
        return true;
    }
    // Unlike a nested range, this one ignores the enclosing state, so it can be open inside a
    // closed range.
    if (seat->IsFoldMarker(kFoldIndependentBegin)) {
        m_states.push_back(seat->IsFoldOpen());
        return true;
    }
    if (seat->IsFoldMarker(kFoldEnd)) {
        // A surplus end marker is ignored; the empty stack counts as open.
        if (!m_states.empty())
            m_states.pop_back();
        return true;
    }
    if (IsOpen())
        return false;
    if (IGPSeatRecorder* recorder = RecorderOf(context, horizontal ? 0 : 1))
        recorder->Place(seat, 0, 0);
    return true;
}
