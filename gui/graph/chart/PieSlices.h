#pragma once

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"

struct ChartLayout;

// Slices one series as a full pie of the radius around the centre, clockwise from 12
// o'clock, each category in its automatic colour; a series whose values sum to (almost)
// zero draws nothing. Shared by the pie and ring charts.
void FillSeriesPie(IGPSurfaceHandier& handier, IBDRecordData& record, const ChartLayout& layout, int centerX,
                   int centerY, double radius);
