/*
 * Picks what to draw from the mark name that MarkName finds in the context: nothing for a missing
 * surface, rectangle or name, one fill for "sel.back", and DrawMark for names other than the
 * cover.
 */
#include "gui/painting/painters/CLQEditPainterDefault.h"

#include <cstring>

#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPHandierFor.h"

CLQEditPainterDefault::CLQEditPainterDefault() : CLQTextPainterImpl("edit") {}

void CLQEditPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    const char* name = MarkName(context);
    if (surface == nullptr || rect == nullptr || name == nullptr || std::strcmp(name, "sel.cover") == 0)
        return;
    if (std::strcmp(name, "sel.back") == 0) {
        CGPHandierFor(*surface)->FillRect(*rect, m_selectionBackColor);
        return;
    }
    DrawMark(surface, *rect, *context, name, this);
}
