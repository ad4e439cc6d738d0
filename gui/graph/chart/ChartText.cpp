/*
 * Bundles the font and the two alignment codes into a text format and hands it to the surface.
 */
#include "gui/graph/chart/ChartText.h"

#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"

void DrawChartText(IGPSurface& surface, const CGPRect& rect, const char* text, CGPFont& font,
                   int8_t horizontal, int8_t vertical)
{
    const CGPTextFormat format{1, 0, 0, horizontal, vertical, &font};
    surface.DrawText(&rect, text, &format);
}
