#pragma once

#include <cstdint>
#include <vector>

// Samples a picture's pixels over a grid of positions, row by row, exactly as
// SampleBitmapBilinear answers each position (see note [grid sampling]), for a scaled copy
// that would otherwise sample every pixel on its own. The picture is borrowed.
class CGPBilinearRows
{
public:
    // pixels: width x height, rows from the top, blue in bits 0-7.
    CGPBilinearRows(const uint32_t* pixels, int width, int height);

    // The columns of every row: count positions, the first at 0, each step further on, as
    // a running single-precision sum.
    void SetColumns(float step, int count);
    // The samples of one row at the columns, into out (count pixels).
    void SampleRow(float row, uint32_t* out) const;

private:
    struct Column
    {
        int whole; // the truncated position; -1 past the picture, which samples as 0
        float fraction;
        bool hasRight;
    };

    const uint32_t* m_pixels; // borrowed
    int m_width;
    int m_height;
    std::vector<Column> m_columns;
};
