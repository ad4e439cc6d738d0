#include "resource/images/png/PngRowFilters.h"

#include <cstdlib>

// note [PNG row filters]
// Sub, Average and Paeth predict each byte from the byte one pixel to the left, so a row
// is a chain through its pixels, but the bytes of one pixel are independent of each other.
// Each filter is written once over a pixel of N bytes held in locals: the N chains then run
// side by side in registers instead of each byte waiting for the store of its left
// neighbour, and N is a constant the compiler unrolls. Up has no chain and is one loop.
// A row length is a whole number of pixels for every layout the reader takes (N is 1 for
// depths below 8 bits); a tail of fewer bytes than a pixel is still filtered byte by byte.

namespace {

// The Paeth choice by the distances of left + above - upperLeft to each neighbour, written
// without the estimate itself, so that it compiles to selects.
inline int PaethPredictor(int left, int above, int upperLeft)
{
    const int toLeft = std::abs(above - upperLeft);
    const int toAbove = std::abs(left - upperLeft);
    const int toUpperLeft = std::abs(left + above - 2 * upperLeft);
    const int nearer = toAbove <= toUpperLeft ? above : upperLeft;
    return toLeft <= toAbove && toLeft <= toUpperLeft ? left : nearer;
}

// The bytes from `from` on that do not fill a whole pixel, each from its own left neighbour.
template <typename Predict>
void UnfilterTail(uint8_t* row, const uint8_t* above, size_t from, size_t length, size_t distance,
                  Predict predict)
{
    for (size_t i = from; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + predict(row[i - distance], above[i], above[i - distance]));
}

template <size_t N> void UnfilterSub(uint8_t* row, size_t length)
{
    if (length < N)
        return;
    uint8_t left[N];
    for (size_t k = 0; k < N; ++k)
        left[k] = row[k];
    size_t i = N;
    for (; i + N <= length; i += N)
        for (size_t k = 0; k < N; ++k)
            row[i + k] = left[k] = static_cast<uint8_t>(row[i + k] + left[k]);
    UnfilterTail(row, row, i, length, N, [](int left, int, int) { return left; });
}

void UnfilterUp(uint8_t* row, const uint8_t* above, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + above[i]);
}

template <size_t N> void UnfilterAverage(uint8_t* row, const uint8_t* above, size_t length)
{
    if (length < N) {
        // Narrower than one pixel: every byte has only the byte above.
        for (size_t i = 0; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
        return;
    }
    unsigned left[N];
    for (size_t k = 0; k < N; ++k)
        left[k] = row[k] = static_cast<uint8_t>(row[k] + above[k] / 2);
    size_t i = N;
    for (; i + N <= length; i += N)
        for (size_t k = 0; k < N; ++k)
            row[i + k] =
                static_cast<uint8_t>(left[k] = (row[i + k] + ((left[k] + above[i + k]) >> 1)) & 0xFF);
    UnfilterTail(row, above, i, length, N, [](int left, int up, int) { return (left + up) / 2; });
}

template <size_t N> void UnfilterPaeth(uint8_t* row, const uint8_t* above, size_t length)
{
    if (length < N) {
        // Narrower than one pixel: left and upper left are zero, so the byte above wins.
        UnfilterUp(row, above, length);
        return;
    }
    int left[N];
    int upperLeft[N];
    for (size_t k = 0; k < N; ++k) {
        left[k] = row[k] = static_cast<uint8_t>(row[k] + above[k]);
        upperLeft[k] = above[k];
    }
    size_t i = N;
    for (; i + N <= length; i += N)
        for (size_t k = 0; k < N; ++k) {
            const int up = above[i + k];
            left[k] = (row[i + k] + PaethPredictor(left[k], up, upperLeft[k])) & 0xFF;
            row[i + k] = static_cast<uint8_t>(left[k]);
            upperLeft[k] = up;
        }
    UnfilterTail(row, above, i, length, N, PaethPredictor);
}

template <size_t N> void UnfilterWith(int type, uint8_t* row, const uint8_t* above, size_t length)
{
    switch (type) {
    case 1:
        UnfilterSub<N>(row, length);
        break;
    case 2:
        UnfilterUp(row, above, length);
        break;
    case 3:
        UnfilterAverage<N>(row, above, length);
        break;
    case 4:
        UnfilterPaeth<N>(row, above, length);
        break;
    default:
        break;
    }
}

} // namespace

void UnfilterPngRow(int type, uint8_t* row, const uint8_t* above, size_t length, size_t distance)
{
    switch (distance) {
    case 1:
        return UnfilterWith<1>(type, row, above, length);
    case 2:
        return UnfilterWith<2>(type, row, above, length);
    case 3:
        return UnfilterWith<3>(type, row, above, length);
    case 4:
        return UnfilterWith<4>(type, row, above, length);
    case 6:
        return UnfilterWith<6>(type, row, above, length);
    case 8:
        return UnfilterWith<8>(type, row, above, length);
    default:
        break; // no layout has another pixel size
    }
}
