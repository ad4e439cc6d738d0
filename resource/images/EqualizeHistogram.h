#pragma once

class CLQHistogramStrategy;
class CLQImageTemporary;

// Histogram equalisation of the source's bounds, in three passes: every pixel the
// strategy accepts is counted at its level; the strategy gets, for each level 0..255 in
// order, the share of counted pixels at that level or below; every accepted pixel is
// remapped by the strategy and written, with its own alpha, at the same offset from the
// destination's bounds (the source itself when destination is null). Nothing happens for
// empty bounds or when no pixel is accepted.
void EqualizeHistogram(CLQImageTemporary& source, CLQHistogramStrategy& strategy,
                       CLQImageTemporary* destination);
