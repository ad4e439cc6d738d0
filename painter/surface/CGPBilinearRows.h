#pragma once

#include <cstddef>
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
    void SampleRow(float row, uint32_t* out);

private:
    // The mixes along source row r and along the row below it (r itself on the last row),
    // each channel of each column, into m_top and m_bottom.
    void MixAlongRows(int r);
    bool HasNoPixel(const uint32_t* line) const;
    // The mixes along a row without NoPixel, into out.
    void MixPlainRow(const uint32_t* line, float* out);

    const uint32_t* m_pixels; // borrowed
    int m_width;
    int m_height;
    // Per column inside the picture: the pixel at the truncated position and its right
    // neighbour (the same pixel on the last column).
    std::vector<int> m_left;
    std::vector<int> m_right;
    // Per channel of every column inside the picture, the column's fraction.
    std::vector<float> m_fractions;
    // The first columns, whose right neighbour is the next pixel; the rest lie on the last.
    size_t m_paired = 0;
    size_t m_count = 0;                  // all columns; those from m_left.size() on lie past the picture
    int m_mixedRow = -1;                 // the source row m_top and m_bottom hold; -1 for none
    bool m_belowPlain = false;           // no NoPixel in the row m_bottom was mixed from
    std::vector<uint32_t> m_gathered[4]; // the four neighbours of every column
    std::vector<float> m_channels;       // a source row's channels as floats
    std::vector<float> m_top;
    std::vector<float> m_bottom;
};
