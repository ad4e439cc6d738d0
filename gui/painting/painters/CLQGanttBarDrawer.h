#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CLQGanttTimeAxis;
class IBDGanttTask;

// Draws one task's bar of the Gantt chart: the task span in grey with the done part over
// it, and the differences to the compared span in four colours. Owned by the Gantt painter;
// user-interface thread only.
class CLQGanttBarDrawer
{
public:
    static constexpr int kPairs = 6;

    CLQGanttBarDrawer();

    // Minutes after midnight; a day whose end is not after its start counts as whole.
    int32_t GetWorkingDayStart() const { return m_dayStart; }
    int32_t GetWorkingDayEnd() const { return m_dayEnd; }
    void SetWorkingDay(int32_t start, int32_t end);
    // Pair 0 the task span, 1 the done part, 2 and 3 a compared begin before or after the
    // task's, 4 and 5 a compared end before or after. False, with nothing written, for an
    // index outside 0..5; setting one changes nothing.
    bool GetColors(int index, uint32_t* top, uint32_t* bottom) const;
    void SetColors(int index, uint32_t top, uint32_t bottom);
    // The bar of the task in the row's bar area, whose left is the axis's x = 0; see the
    // table in the .cpp.
    void DrawBar(IGPSurface& surface, const CLQGanttTimeAxis& axis, const CGPRect& area,
                 IBDGanttTask& task) const;

private:
    struct ColorPair
    {
        uint32_t top;
        uint32_t bottom;
    };

    void FillSpan(IGPSurface& surface, int64_t left, int64_t right, int32_t top, int32_t bottom,
                  int pair) const;

    int32_t m_dayStart = 540;
    int32_t m_dayEnd = 1080;
    ColorPair m_pairs[kPairs];
};
