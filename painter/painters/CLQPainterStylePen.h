#pragma once

#include "GP/ForwardGP.h"
#include "GP/IGPPenStyle.h"
#include "common/object/RefPtr.h"

// The pen-style part of a painter: a counted pen style, made at construction as a simple
// pen style, which the window's style sheets merge into the pen a painter draws with.
// User-interface thread only.
class CLQPainterStylePen
{
public:
    CLQPainterStylePen();

    // With a style-sheet stack in the state: resets the pen's style byte and lets the stack
    // apply its pen styles with the own style as the extra one. Without one (or without a
    // state or pen) the pen stays as it is.
    void ApplyPen(WidgetStateRecord* state, CGPPen* pen);

    IGPPenStyle* GetPenStyle() const { return m_penStyle.Get(); }
    // Counted replace; null drops the style.
    void SetPenStyle(IGPPenStyle* style) { m_penStyle = style; }

private:
    RefPtr<IGPPenStyle> m_penStyle;
};
