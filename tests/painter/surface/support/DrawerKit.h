#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPDrawer.h"
#include "GP/IGPPixelHook.h"

class CLQImageData;

// A software surface for one test: made through the maker, released at the end.
class TestDrawer
{
public:
    TestDrawer(int width, int height, uint32_t initialPixel);
    ~TestDrawer();
    TestDrawer(const TestDrawer&) = delete;
    TestDrawer& operator=(const TestDrawer&) = delete;

    IGPDrawer* operator->() const { return m_drawer; }
    IGPSurface& Surface() const { return *m_drawer->GetSurface(); }
    int Width() const;
    int Height() const;
    // The stored pixel (blue in bits 0-7) at column x, row y.
    uint32_t Stored(int x, int y) const;
    // The colour (red in bits 0-7) at column x, row y, as GetPixel answers it.
    uint32_t Color(int x, int y) const;
    // Every stored pixel, row by row.
    std::vector<uint32_t> Pixels() const;
    // The positions whose stored pixel differs from the value, as "(x,y)" in row order.
    std::string Changed(uint32_t background) const;

private:
    IGPDrawer* m_drawer; // one reference, released by the destructor
};

// A pen of style 1, width 1, in the colour.
class CGPPen;
CGPPen PenOf(uint32_t color);

// A picture whose pixel at (row, column) is 0xFF000000 | row << 8 | column, so that each
// pixel tells where it came from; the caller owns the one reference.
CLQImageData* MakePositionBitmap(int width, int height);

// A hook that counts what it sees and swaps one value for another.
class SwappingHook final : public IGPPixelHook
{
public:
    SwappingHook(uint32_t from, uint32_t to) : m_from(from), m_to(to) {}
    void OnPixel(uint32_t* value, int x, int y) override;

    int calls = 0;
    bool outside = false; // set when a position outside the buffer was seen
    int width = 1 << 30;
    int height = 1 << 30;

private:
    uint32_t m_from;
    uint32_t m_to;
};
