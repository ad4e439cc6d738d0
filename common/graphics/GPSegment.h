#pragma once

#include "GP/ForwardGP.h"

// The corners of a band of the given width drawn along the segment p1-p2: c1 and c2 on
// one side, c3 and c4 on the other. False for a zero-length segment or a width that
// leaves no half-width; the corners are then untouched.
[[nodiscard]] bool GetLineBandCorners(const CGPPoint& p1, const CGPPoint& p2, int width, CGPPoint& c1,
                                      CGPPoint& c2, CGPPoint& c3, CGPPoint& c4);

// True when q lies on the segment within one unit. Vertical and horizontal segments test
// the span; any other segment only tests the distance to its line, so a point beyond
// either end passes.
bool IsPointOnSegment(const CGPPoint& p1, const CGPPoint& p2, const CGPPoint& q);
