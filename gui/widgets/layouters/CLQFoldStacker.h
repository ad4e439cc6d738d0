#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"

// Fold marker kinds a seat answers IsFoldMarker for.
inline constexpr uint32_t kFoldNestedBegin = 1;
inline constexpr uint32_t kFoldIndependentBegin = 2;
inline constexpr uint32_t kFoldEnd = 3;

// The stack of fold states of one walk over a row: markers open and close ranges of seats,
// and the seats inside a closed range are skipped. It starts with one open state, which no
// end marker removes. Lives on the stack of the routine that walks the row.
class CLQFoldStacker
{
public:
    // Called for each seat in walking order: true when the seat is skipped (a marker, or a
    // seat in a closed range, which is then recorded at 0 with length 0 on the axis of the
    // flag through the context's recorder).
    bool IsFolded(bool horizontal, IGPWidgetSeatImpl* seat, ArrangeContext* context);

private:
    bool IsOpen() const { return m_states.empty() || m_states.back(); }

    // The states above the first, innermost last.
    std::vector<bool> m_states;
};
