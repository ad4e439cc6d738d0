/*
 * Draws one named mark per call: the shortcut underline directly, any other through DrawMark,
 * after passing on the flags that SetStretch stored.
 */
#include "gui/painting/painters/CLQStaticPainterDefault.h"

#include <cstring>

#include "BD/IBDPropBag.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPHandierFor.h"

CLQStaticPainterDefault::CLQStaticPainterDefault() : CLQTextPainterImpl("static") {}

void CLQStaticPainterDefault::SetStretch(bool stretchX, bool stretchY)
{
    m_stretchX = stretchX;
    m_stretchY = stretchY;
}

void CLQStaticPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || context == nullptr || context->params == nullptr)
        return;
    const char* name = MarkName(context);
    if (name != nullptr && std::strcmp(name, "shortcut") == 0) {
        const auto* font = static_cast<const CGPFont*>(context->item);
        // With left 10, right 20 and top 30 the line runs from (10, 28) to (19, 28).
        if (font != nullptr)
            CGPHandierFor(*surface)->DrawLine(rect->left, rect->top - 2, rect->right - 1, rect->top - 2,
                                              font->GetTextColor());
        // Leaves the bag unchanged, with or without a font.
        return;
    }
    // Written before DrawMark, because a "body" mark hands this same context, bag included, to an
    // object that draws itself.
    context->params->SetBool("stretch_x", &m_stretchX);
    context->params->SetBool("stretch_y", &m_stretchY);
    // Setting the flags may have moved the bag's texts: read the name again.
    DrawMark(surface, *rect, *context, MarkName(context), this);
}
