/*
 * Files seats under numbered levels, then runs drawing and hit testing through one shared walk, so
 * both meet the seats in the same order. The lists keep their seats between passes until Clear
 * empties them.
 */
#include "gui/widgets/drawing/CLayeredSeatLists.h"

void CLayeredSeatLists::Add(uint8_t level, IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return;
    if (level > kLastLevel)
        level = kLastLevel;
    m_levels[level].emplace_back(seat);
    // Level 127 stays out of the highest mark, which spares the walk the empty levels between:
    // seats at 3 and 200 give a mark of 3, so levels 0 to 3 run, then 127.
    if (level != kLastLevel && level > m_highest)
        m_highest = level;
}

IGPWidgetSeatImpl* CLayeredSeatLists::Walk(const std::function<bool(IGPWidgetSeatImpl*)>& visit)
{
    // By index, with each seat held while it runs: a seat may add to the lists meanwhile.
    const auto walkLevel = [&](uint8_t level) -> IGPWidgetSeatImpl* {
        // The size is read again each round, so a seat added to this level during the walk is
        // still visited; one added to a level already passed is not.
        for (size_t i = 0; i < m_levels[level].size(); ++i) {
            RefPtr<IGPWidgetSeatImpl> seat = m_levels[level][i];
            if (visit(seat.Get()))
                return seat.Get();
        }
        return nullptr;
    };
    for (uint8_t level = 0; level <= m_highest; ++level) {
        if (IGPWidgetSeatImpl* seat = walkLevel(level))
            return seat;
    }
    return walkLevel(kLastLevel);
}

void CLayeredSeatLists::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool flag)
{
    Walk([&](IGPWidgetSeatImpl* seat) {
        seat->Draw(surface, clip, context, flag);
        // False keeps the walk going to the last seat.
        return false;
    });
}

IGPWidgetSeatImpl* CLayeredSeatLists::HitTest(const CGPPoint* point, CWidgetInputEvent* event,
                                              bool throughWidget)
{
    return Walk([&](IGPWidgetSeatImpl* seat) {
        return throughWidget ? seat->HitTestWidget(seat->GetWidget(), point, event, nullptr)
                             : seat->HitTest(point, event, nullptr);
    });
}

void CLayeredSeatLists::Clear()
{
    for (uint8_t level = 0; level <= m_highest; ++level)
        m_levels[level].clear();
    // The loop stops at the highest mark, at most 126, so the last level needs its own clearing.
    m_levels[kLastLevel].clear();
    m_highest = 0;
}
