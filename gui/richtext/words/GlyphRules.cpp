#include "gui/richtext/words/GlyphRules.h"

#include <algorithm>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"

namespace {

constexpr uint8_t kSuperscript = 1;
constexpr uint8_t kSubscript = 2;

} // namespace

bool CapitalOf(const CGPFont* font, const char* bytes, char* capital)
{
    return font != nullptr && CapitalIn(font->GetShowStyle(), bytes, capital);
}

bool CapitalIn(int style, const char* bytes, char* capital)
{
    if (bytes == nullptr || (style != kShowSmallCaps && style != kShowCaps))
        return false;
    if (bytes[0] < 'a' || bytes[0] > 'z' || bytes[1] != '\0')
        return false;
    capital[0] = static_cast<char>(bytes[0] - 'a' + 'A');
    capital[1] = '\0';
    return true;
}

void MeasureInto(IGPSurface* surface, const char* text, const CGPFont* font, CGPPoint* size)
{
    int measured[2] = {0, 0};
    if (surface != nullptr)
        surface->MeasureText(text, font, measured);
    size->Set(measured[0], measured[1]);
}

GlyphMetrics MetricsOf(IGPSurface* surface, CGPFont* font)
{
    GlyphMetrics metrics{0, 0, 0};
    if (font != nullptr && !font->IsMetricsStale()) {
        metrics.averageWidth = font->GetCachedAverageWidth();
        metrics.height = font->GetCachedHeight();
        metrics.descent = font->GetCachedDescent();
    } else if (surface != nullptr) {
        surface->GetFontMetrics(font, &metrics.averageWidth, &metrics.height, &metrics.descent);
    }
    return metrics;
}

int32_t VerticalShiftOf(const CGPFont4Edit* font)
{
    if (font == nullptr)
        return 0;
    const int32_t position = font->GetPosition();
    const int32_t rise = (std::max(font->GetCachedHeight(), 0) + 2) / 4;
    switch (font->GetScript()) {
    case kSuperscript:
        return position + rise;
    case kSubscript:
        return position - rise;
    default:
        return position;
    }
}
