#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CGPFont;
class IGPSurface;

// The size of "..." in the current font of a measure pass, and a ring of those sizes, one
// entry at every paragraph start and row end, which the row scanners read in row order.
class CExEllipsisMeasurer
{
public:
    struct Size
    {
        int32_t width;
        int16_t height;
    };

    // Measures "..." again in the font.
    void Measure(IGPSurface* surface, const CGPFont* font);
    Size GetSize() const { return m_size; }
    // Adds the current size to the ring.
    void AddEntry() { m_entries.push_back(m_size); }
    size_t GetEntryCount() const { return m_entries.size(); }
    // The entry of the index; the current size for an index past the ring.
    Size GetEntry(size_t index) const;
    // The rows are finished: the ring empties.
    void ClearEntries() { m_entries.clear(); }

private:
    Size m_size{0, 0};
    std::vector<Size> m_entries;
};
