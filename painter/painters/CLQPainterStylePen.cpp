/*
 * Supplies a painter's own pen style and has the style sheets apply it to a pen.
 */
#include "painter/painters/CLQPainterStylePen.h"

#include <new>

#include "GP/IGPStyleSheetStack.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPPen.h"
#include "painter/painters/CGPSimplePenStyle.h"

// If memory runs out the style starts as null, so users of GetPenStyle must check it.
CLQPainterStylePen::CLQPainterStylePen()
    : m_penStyle(RefPtr<IGPPenStyle>::Adopt(new (std::nothrow) CGPSimplePenStyle))
{
}

void CLQPainterStylePen::ApplyPen(WidgetStateRecord* state, CGPPen* pen)
{
    if (state == nullptr || state->styleSheets == nullptr || pen == nullptr)
        return;
    pen->style = 0;
    state->styleSheets->ApplyPenStyles(state, pen, m_penStyle.Get());
}
