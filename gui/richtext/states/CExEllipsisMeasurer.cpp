/*
 * Measures "..." through a surface and answers ring lookups, falling back to the latest
 * measurement.
 */
#include "gui/richtext/states/CExEllipsisMeasurer.h"

#include <algorithm>

#include "GP/IGPSurface.h"

void CExEllipsisMeasurer::Measure(IGPSurface* surface, const CGPFont* font)
{
    // Without a surface the previous size stays.
    if (surface == nullptr)
        return;
    int size[2] = {0, 0};
    surface->MeasureText("...", font, size);
    m_size.width = std::max(size[0], 0);
    // Clamped before narrowing to 16 bits: 40000 becomes 32767 rather than a negative height.
    m_size.height = static_cast<int16_t>(std::clamp(size[1], 0, 0x7fff));
}

CExEllipsisMeasurer::Size CExEllipsisMeasurer::GetEntry(size_t index) const
{
    return index < m_entries.size() ? m_entries[index] : m_size;
}
