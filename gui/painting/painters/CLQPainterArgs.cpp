/*
 * Copies the pointers a painter needs out of its call's context and answers reads with fixed
 * values where one is missing. The getters forward to the parameter bag on each call, so the
 * context's objects must outlive this one.
 */
#include "gui/painting/painters/CLQPainterArgs.h"

#include "BD/IBDPropBag.h"
#include "GP/IGPWidget2.h"
#include "GP/PainterContext.h"

// The state starts out pointing at this object's own zero record, so a plain copy would point into
// the original.
CLQPainterArgs::CLQPainterArgs(PainterContext* context) : m_state(&m_zero)
{
    if (context == nullptr)
        return;
    // Tested apart from the context, since a context may come without a state; the zero record
    // then stays in place.
    if (context->state != nullptr)
        m_state = context->state;
    m_widget = context->widget;
    m_params = context->params;
}

uint8_t CLQPainterArgs::GetDirection() const
{
    // Every widget a painter draws answers the full widget interface.
    return m_widget != nullptr ? static_cast<IGPWidget2*>(m_widget)->GetDirection() : 0;
}

uint8_t CLQPainterArgs::GetByte(const char* name) const
{
    return m_params != nullptr ? m_params->GetByte(name) : 0;
}

bool CLQPainterArgs::GetBool(const char* name) const
{
    return m_params != nullptr && m_params->GetBool(name);
}

int32_t CLQPainterArgs::GetInt(const char* name) const
{
    return m_params != nullptr ? m_params->GetInt(name) : 0;
}

int64_t CLQPainterArgs::GetInt64(const char* name) const
{
    return m_params != nullptr ? m_params->GetInt64(name) : 0;
}

CGPRect CLQPainterArgs::GetRect(const char* name) const
{
    CGPRect rect(0, 0, 0, 0);
    if (m_params != nullptr && !m_params->GetRect(name, rect))
        rect.SetEmpty();
    return rect;
}

CGPEdge CLQPainterArgs::GetEdge(const char* name) const
{
    CGPEdge edge;
    if (m_params != nullptr)
        m_params->GetEdge(name, edge);
    return edge;
}
