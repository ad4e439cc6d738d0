/*
 * Records what a text widget hands its painter in Draw, and counts the requests of one code that
 * reached a TestTop, so that tests can compare both with plain values.
 */
#include "TextDoubles.h"

void BagPainter::Draw(IGPSurface*, const CGPRect*, PainterContext* context)
{
    // Counted first, so a draw without a bag counts too.
    ++m_draws;
    IBDPropBag* bag = context != nullptr ? context->params : nullptr;
    if (bag == nullptr)
        return;
    const char* name = bag->GetString("n");
    m_name = name != nullptr ? name : "";
    m_percent = bag->GetInt("percent");
    m_scale[0] = bag->GetDouble("scale_x");
    m_scale[1] = bag->GetDouble("scale_y");
    IQXVObject* drawer = bag->GetObject("o");
    m_hasDrawer = drawer != nullptr;
    if (drawer != nullptr)
        (void)drawer->Call("draw", nullptr, nullptr, this, reinterpret_cast<uintptr_t>(context));
}

int CountRequests(const TestTop& top, uint8_t code)
{
    int count = 0;
    for (const TestTop::Reached& reached : top.m_reached)
        count += reached.code == code ? 1 : 0;
    return count;
}
