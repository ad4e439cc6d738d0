#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"

// What changed during a batch of selections: the nesting depth, the selections made, and
// the seats let go (sorted by address, not counted). A seat selected again after being let
// go leaves the list instead of counting, so the two cancel out.
class CWidgetSelectionStat
{
public:
    void Begin() { ++m_depth; }
    // Inline: a batch that lets no seat go only counts its selections.
    void NoteSelection(IGPWidgetSeatImpl* seat)
    {
        if (m_unselected.empty())
            ++m_selections;
        else
            NoteSelectionAfterLetGo(seat);
    }
    void NoteUnselection(IGPWidgetSeatImpl* seat);
    bool HasChanges() const { return m_selections > 0 || !m_unselected.empty(); }
    // Answers the new depth.
    int32_t End() { return --m_depth; }

private:
    void NoteSelectionAfterLetGo(IGPWidgetSeatImpl* seat);

    int32_t m_depth = 0;
    int32_t m_selections = 0;
    std::vector<IGPWidgetSeatImpl*> m_unselected;
};
