/*
 * Turns draw calls into text lines in a log the test supplies, so the order and geometry of draws
 * can be compared as strings. The painter also keeps some values from its latest draw for direct
 * checks.
 */
#include "DecorationDoubles.h"

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRectList.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

void LoggingPainter::Draw(IGPSurface*, const CGPRect* rect, PainterContext* context)
{
    std::string line = m_type + " " + RectText(*rect);
    IBDPropBag* bag = context != nullptr ? context->params : nullptr;
    // Without a bag the gridding, the scroller flag and the label keep what an earlier draw left;
    // only the item is replaced on every draw.
    if (bag != nullptr) {
        if (const char* edge = bag->GetEdgeText("edge"))
            line += std::string(" edge ") + edge;
        m_gridding = bag->GetInt64("gridding");
        m_overScroller = bag->GetBool("over_scroller");
        const char* label = bag->GetString("label");
        m_label = label != nullptr ? label : "";
    }
    m_item = context != nullptr ? context->item : nullptr;
    m_log->push_back(line);
}

bool ClipLoggingLeaf::Draw(IGPSurface*, WidgetDrawContext* context)
{
    std::string line = "wrapped " + RectText(context->clip);
    if (context->layerRegion != nullptr && !context->layerRegion->IsEmpty()) {
        CGPRect bounds;
        context->layerRegion->GetBounds(bounds);
        line += " region " + RectText(bounds);
    }
    m_log->push_back(line);
    return true;
}

void ClipLoggingLeaf::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    *width = m_width;
    *height = m_height;
}
