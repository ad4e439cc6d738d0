#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "gui/painting/support/NullSurface.h"

// An unbounded canvas of the pixels a caret touches: one-pixel vertical and horizontal
// lines (end point included) are set, or XOR-ed in draw mode 1. Pixels that come back to
// 0 are dropped, so an empty canvas means every pixel is as it started.
class XorCanvas final : public NullSurface
{
public:
    void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) override;
    int SetDrawMode(int mode) override;

    std::map<std::pair<int, int>, uint32_t> pixels;
    int mode = 0;
    int lines = 0;

private:
    void Touch(int x, int y, uint32_t color);
};
