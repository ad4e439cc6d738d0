#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPUnitLength.h"

// What a splitter hands its layouter (IGPLayouterSplitter's params), built per call: which
// panes show, the three seats (borrowed; the dragger seat always exists, a pane seat may
// hold no widget) and copies of the division's position and limits.
struct SplitterLayouterParams
{
    uint8_t direction = 0; // 0 panes side by side, 1 one above the other
    uint8_t firstShown = 1;
    uint8_t secondShown = 1;
    IGPWidgetSeatImpl* first = nullptr;
    IGPWidgetSeatImpl* dragger = nullptr;
    IGPWidgetSeatImpl* second = nullptr;
    CGPUnitLength position{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    CGPUnitLength minimum{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    CGPUnitLength maximum{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels,
                          CGPUnitLength::kMaxValue};
};

// The first pane's length in a splitter whose panes share available pixels (the splitter's
// length less the dragger's; 0 or less counts as 0): the position resolved against it and
// kept between the resolved limits.
int32_t SplitLength(const SplitterLayouterParams& params, int32_t available);
