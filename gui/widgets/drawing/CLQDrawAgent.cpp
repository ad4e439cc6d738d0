#include "gui/widgets/drawing/CLQDrawAgent.h"

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [draw agent]
// With a drawer, the drawer draws with {0, the agent's widget, the context's state record,
// no item, the bag}. Else in mode 1 the bag's "predraw" is 1 (a char) while the widget's
// painter draws with the agent's own state record, and 0 after; without a bag nothing is
// written. Painters read "predraw" to tell a drag shape from the widget itself.

CLQDrawAgent::CLQDrawAgent(IGPWidgetImpl* widget, IBDPropBag* params, uint8_t mode)
    : IGPWidgetImpl(1), m_mode(mode), m_widget(widget), m_params(params)
{
}

IGPWindow* CLQDrawAgent::GetGPWindow()
{
    return m_owner != nullptr ? m_owner->GetGPWindow() : nullptr;
}

void CLQDrawAgent::SetState(const WidgetStateRecord& state, IBDPropBag* params)
{
    m_state = state;
    m_params = params;
}

bool CLQDrawAgent::DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (m_drawer != nullptr) {
        PainterContext record{0, m_widget, context != nullptr ? &context->state : nullptr, nullptr,
                              m_params.Get()};
        m_drawer->Draw(surface, rect, &record);
        return true;
    }
    if (m_mode != kDrawAgentPainter)
        return true;
    // The bag stays alive while the painter may change the agent's state.
    RefPtr<IBDPropBag> params = m_params;
    const int8_t on = 1;
    const int8_t off = 0;
    if (params)
        params->SetChar("predraw", &on);
    DrawThroughPainter(surface, rect);
    if (params)
        params->SetChar("predraw", &off);
    return true;
}

void CLQDrawAgent::DrawThroughPainter(IGPSurface* surface, const CGPRect* rect)
{
    if (m_widget != nullptr)
        m_widget->DrawWithPainter(surface, m_widget, rect, &m_state, nullptr, m_params.Get());
}
