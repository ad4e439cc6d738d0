#pragma once

#include <cstdint>

#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRect.h"
#include "resource/images/CLQImageTemporary.h"
#include "resource/images/SampleBitmapBilinear.h"

// What a transformer part's End works on once the drawing is taken: the drawn pixels,
// read in the coordinates of the part's rectangle, and the surface's pieces, whose
// bounds every write is clipped to. See note [transformer part safety].
//
// note [transformer part safety]
// A part's parameters come from callers and may be anything: not numbers, huge factors,
// angles whose tangent is huge. Each kind first refuses parameters that are not finite,
// then works out its destination box in 64-bit or double arithmetic and clips it to the
// surface before any pixel loop, so a loop visits at most the surface's pixels. Source
// positions are tested in floating point before any conversion to an integer, and every
// read of the drawing goes through the view's bounds. The drawing may be smaller than the
// rectangle (the surface clamps the pieces it hands out at its edges): positions are
// moved by the offset of the piece within the rectangle, and positions outside it read
// as NoPixel, which is never drawn.
class CGPPartCanvas
{
public:
    // A closed range of offsets.
    struct Range
    {
        int64_t first;
        int64_t last;
    };
    // A source position that is linear in the destination offsets: the column sampled
    // for offsets (i, j) is column + i * columnPerRow + j * columnPerColumn, the row
    // likewise; both relative to the rectangle's top-left corner.
    struct LinearSource
    {
        double column;
        double columnPerRow;
        double columnPerColumn;
        double row;
        double rowPerRow;
        double rowPerColumn;
    };
    // How a source position picks its base pixel: floored, or truncated toward zero so that
    // a position in (-1, 0) reads the first column or row. See note [linear resampling].
    enum class Base
    {
        Floor,
        TowardZero,
    };
    // What a source function answers for a destination pixel.
    enum class Step
    {
        Draw, // sample the drawing at the position given
        Stop, // leave this pixel and every later one
    };

    // drawn: the piece taken from the rectangle (borrowed for the canvas's life).
    CGPPartCanvas(IGPSurfacePieces* pieces, const CGPRect& rect, IGPPieceData* drawn);

    int64_t GetWidth() const { return static_cast<int64_t>(m_rect.right) - m_rect.left; }
    int64_t GetHeight() const { return static_cast<int64_t>(m_rect.bottom) - m_rect.top; }
    // The rectangle's centre, (left + right) / 2 and (top + bottom) / 2 truncated.
    int64_t GetCentreX() const { return (static_cast<int64_t>(m_rect.left) + m_rect.right) / 2; }
    int64_t GetCentreY() const { return (static_cast<int64_t>(m_rect.top) + m_rect.bottom) / 2; }
    const CGPRect& GetRect() const { return m_rect; }
    // The whole part of a box extent, held to +-2^40 (far beyond any surface); 0 for a
    // value that is not a number.
    static int64_t TruncateExtent(double extent);

    // For every destination (originX + j, originY + i) with i in rows and j in columns,
    // clipped to the surface: the drawing sampled at the source position, unless the
    // drawing at the base pixel is NoPixel. See note [linear resampling].
    void ResampleLinear(int64_t originX, int64_t originY, Range rows, Range columns,
                        const LinearSource& source, Base base);
    // For every destination (originX + j, originY + i) with i in rows and j in columns,
    // clipped to the surface, row by row: source(i, j, &row, &column) gives the position
    // to sample, relative to the rectangle's top-left corner. A pixel is written only when
    // the drawing at the truncated position is not NoPixel.
    template <typename Source>
    void Resample(int64_t originX, int64_t originY, Range rows, Range columns, const Source& source);
    // For every destination offset (x, y) within the rectangle, clipped to the surface:
    // the drawn pixel at the offset that source(x, y, &sourceX, &sourceY) names, unless
    // it is NoPixel.
    template <typename Source> void Copy(const Source& source);

private:
    // Clips offsets so that origin + offset lies within [0, limit).
    static bool Clip(Range& range, int64_t origin, int64_t limit);
    // The whole part of a position when it is a number within the 32-bit range.
    static bool Truncate(float position, int* whole);
    // One axis of a row's source position in 16.16 fixed point.
    struct FixedAxis
    {
        int64_t position; // of the row's first pixel
        int64_t step;     // per pixel
        bool towardZero;  // a position in (-1, 0) has base 0
    };
    // One row of ResampleLinear from the fixed-point source position of its first pixel.
    void ResampleRow(int y, int64_t x, int64_t count, FixedAxis column, FixedAxis row);

    IGPSurfacePieces* m_pieces; // borrowed
    CGPRect m_rect;
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    bool m_ready = false;
    // Where the drawn piece starts within the rectangle.
    int m_pieceX = 0;
    int m_pieceY = 0;
    CLQImageTemporary m_drawn;
};

template <typename Source>
void CGPPartCanvas::Resample(int64_t originX, int64_t originY, Range rows, Range columns,
                             const Source& source)
{
    if (!m_ready || !Clip(rows, originY, m_surfaceHeight) || !Clip(columns, originX, m_surfaceWidth))
        return;
    for (int64_t i = rows.first; i <= rows.last; ++i) {
        const int y = static_cast<int>(originY + i);
        for (int64_t j = columns.first; j <= columns.last; ++j) {
            float row = 0.0f;
            float column = 0.0f;
            Step step = source(i, j, &row, &column);
            if (step == Step::Stop)
                return;
            row -= static_cast<float>(m_pieceY);
            column -= static_cast<float>(m_pieceX);
            int r = 0;
            int c = 0;
            if (!Truncate(row, &r) || !Truncate(column, &c) || m_drawn.GetPixel(r, c) == NoPixel)
                continue;
            m_pieces->SetPiecePixel(static_cast<int>(originX + j), y,
                                    SampleBitmapBilinear(m_drawn, row, column, c, r));
        }
    }
}

template <typename Source> void CGPPartCanvas::Copy(const Source& source)
{
    Range rows{0, GetHeight() - 1};
    Range columns{0, GetWidth() - 1};
    if (!m_ready || !Clip(rows, m_rect.top, m_surfaceHeight) || !Clip(columns, m_rect.left, m_surfaceWidth))
        return;
    for (int64_t i = rows.first; i <= rows.last; ++i) {
        for (int64_t j = columns.first; j <= columns.last; ++j) {
            int64_t sourceX = 0;
            int64_t sourceY = 0;
            source(j, i, &sourceX, &sourceY);
            sourceX -= m_pieceX;
            sourceY -= m_pieceY;
            if (sourceX < 0 || sourceY < 0 || sourceX > INT32_MAX || sourceY > INT32_MAX)
                continue;
            uint32_t pixel = m_drawn.GetPixel(static_cast<int>(sourceY), static_cast<int>(sourceX));
            if (pixel != NoPixel)
                m_pieces->SetPiecePixel(static_cast<int>(m_rect.left + j), static_cast<int>(m_rect.top + i),
                                        pixel);
        }
    }
}
