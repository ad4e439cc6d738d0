#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

class CWidgetInputEvent;

// Seats collected by level while a layout draws or hit-tests: levels 0 to 126 in order up to
// the highest level used, then the last level 127 whatever the highest is. The box and
// table layouts draw and test their layered children through it. Each listed seat is held
// with one reference until Clear. User-interface thread only.
class CLayeredSeatLists
{
public:
    static constexpr uint8_t kLastLevel = 127;

    // The seat is appended to the level's list; a level above 127 files it at 127, so it
    // is drawn and tested last. A level other than 127 above the highest used becomes the
    // highest. Null is ignored.
    void Add(uint8_t level, IGPWidgetSeatImpl* seat);
    // Every listed seat draws (IGPWidgetSeatBase::Draw with the flag), level by level.
    void Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool flag);
    // The first seat, in drawing order, that the point hits; null when none does. Each seat
    // is tested by its hit test (IGPWidgetSeatBase::HitTest), or with throughWidget by the
    // same test of its own seated widget, not a stand-in put in its place.
    IGPWidgetSeatImpl* HitTest(const CGPPoint* point, CWidgetInputEvent* event, bool throughWidget);
    // Every seat is released; the highest level used becomes 0.
    void Clear();

    uint8_t GetHighestLevel() const { return m_highest; }
    // The seats of a level, in the order they were added; borrowed.
    const std::vector<RefPtr<IGPWidgetSeatImpl>>& GetLevel(uint8_t level) const
    {
        return m_levels[level & 127];
    }

private:
    // Calls visit with each seat in drawing order until it answers true; answers that seat.
    IGPWidgetSeatImpl* Walk(const std::function<bool(IGPWidgetSeatImpl*)>& visit);

    uint8_t m_highest = 0;
    std::array<std::vector<RefPtr<IGPWidgetSeatImpl>>, 128> m_levels;
};
