#include "painter/surface/CGPBilinearRows.h"

#include <cmath>

#include "GP/IGPSurfacePieces.h"

// note [grid sampling]
// A sample at (row, column) mixes the pixel at the truncated position with its right,
// lower and lower-right neighbours, each channel (alpha too) as a + (b - a) * f in single
// precision, first along the row by the column's fraction, then between the rows by the
// row's fraction, truncated. A neighbour holding NoPixel takes the base pixel's value; on
// the last column only the lower neighbour mixes, on the last row only the right one, at
// the last pixel none; a position past the picture samples as 0. The fractions and
// neighbour rules of a column are the same on every row, so they are worked out once per
// copy; the four channels of a mix run side by side, which changes no result: each is
// the same single-precision arithmetic in the same order.

namespace {

uint32_t OrBase(uint32_t neighbour, uint32_t base)
{
    return neighbour == NoPixel ? base : neighbour;
}

// The fraction of a non-negative position past its whole part, within 0..1.
float FractionPast(float position, int whole)
{
    const float fraction = std::fabs(position) - static_cast<float>(whole);
    return fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

struct Channels
{
    float v[4];
};

Channels Unpack(uint32_t pixel)
{
    Channels c;
    for (int i = 0; i < 4; ++i)
        c.v[i] = static_cast<float>(pixel >> (8 * i) & 0xFF);
    return c;
}

Channels Lerp(const Channels& a, const Channels& b, float weight)
{
    Channels c;
    for (int i = 0; i < 4; ++i)
        c.v[i] = a.v[i] + (b.v[i] - a.v[i]) * weight;
    return c;
}

uint32_t Pack(const Channels& c)
{
    uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i)
        pixel |= (static_cast<uint32_t>(c.v[i]) & 0xFF) << (8 * i);
    return pixel;
}

} // namespace

CGPBilinearRows::CGPBilinearRows(const uint32_t* pixels, int width, int height)
    : m_pixels(pixels), m_width(width), m_height(height)
{
}

void CGPBilinearRows::SetColumns(float step, int count)
{
    m_columns.resize(static_cast<size_t>(count));
    float position = 0.0f;
    for (Column& column : m_columns) {
        const auto whole = static_cast<int>(position);
        column = whole < m_width ? Column{whole, FractionPast(position, whole), whole < m_width - 1}
                                 : Column{-1, 0.0f, false};
        position += step;
    }
}

void CGPBilinearRows::SampleRow(float row, uint32_t* out) const
{
    const auto r = static_cast<int>(row);
    if (r >= m_height) {
        for (size_t i = 0; i < m_columns.size(); ++i)
            out[i] = 0;
        return;
    }
    const float fy = FractionPast(row, r);
    const bool hasBelow = r < m_height - 1;
    const uint32_t* line = m_pixels + static_cast<int64_t>(r) * m_width;
    const uint32_t* below = hasBelow ? line + m_width : line;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        if (column.whole < 0) {
            out[i] = 0;
            continue;
        }
        const uint32_t p00 = line[column.whole];
        if (column.hasRight && hasBelow) {
            const Channels top =
                Lerp(Unpack(p00), Unpack(OrBase(line[column.whole + 1], p00)), column.fraction);
            const Channels bottom = Lerp(Unpack(OrBase(below[column.whole], p00)),
                                         Unpack(OrBase(below[column.whole + 1], p00)), column.fraction);
            out[i] = Pack(Lerp(top, bottom, fy));
        } else if (column.hasRight) {
            out[i] = Pack(Lerp(Unpack(p00), Unpack(OrBase(line[column.whole + 1], p00)), column.fraction));
        } else if (hasBelow) {
            out[i] = Pack(Lerp(Unpack(p00), Unpack(OrBase(below[column.whole], p00)), fy));
        } else {
            out[i] = p00;
        }
    }
}
