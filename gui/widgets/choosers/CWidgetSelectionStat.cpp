/*
 * Keeps a batch's let-go seats sorted and free of duplicates by binary search, so that selecting a
 * seat again cancels its letting go.
 */
#include "gui/widgets/choosers/CWidgetSelectionStat.h"

#include <algorithm>

void CWidgetSelectionStat::NoteSelectionAfterLetGo(IGPWidgetSeatImpl* seat)
{
    auto found = std::lower_bound(m_unselected.begin(), m_unselected.end(), seat);
    if (found != m_unselected.end() && *found == seat)
        m_unselected.erase(found);
    else
        ++m_selections;
}

void CWidgetSelectionStat::NoteUnselection(IGPWidgetSeatImpl* seat)
{
    auto found = std::lower_bound(m_unselected.begin(), m_unselected.end(), seat);
    // A seat let go twice is listed once.
    if (found == m_unselected.end() || *found != seat)
        m_unselected.insert(found, seat);
}
