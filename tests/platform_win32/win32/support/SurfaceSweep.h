#pragma once

class IGPSurface;

// Calls every IGPSurface operation at least once, with ordinary arguments and with the bad
// ones the surfaces must survive (null pens, brushes, shapes, paths, regions and point
// lists, counts below 1, shapes of unknown kinds, grid and inset-list brushes with null
// blocks or 0 rows), inside a 40 x 30 area. Brackets are balanced, so a surface must
// leave its device context as it found it.
void SweepEveryOperation(IGPSurface& surface);
