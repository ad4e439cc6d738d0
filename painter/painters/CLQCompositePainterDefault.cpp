#include "painter/painters/CLQCompositePainterDefault.h"

#include <algorithm>
#include <new>

CLQCompositePainterDefault::CLQCompositePainterDefault() : CLQPainterImpl("composite", "composite") {}

void CLQCompositePainterDefault::AddPainter(IGPPainter* painter)
{
    if (painter == nullptr)
        return;
    try {
        m_painters.push_back(painter);
    } catch (const std::bad_alloc&) {
        return;
    }
}

void CLQCompositePainterDefault::RemovePainter(IGPPainter* painter)
{
    auto found = std::find(m_painters.begin(), m_painters.end(), painter);
    if (found != m_painters.end())
        m_painters.erase(found);
}

void CLQCompositePainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    // By index: a painter that removes one of the list while it draws ends nothing early
    // and reads no freed memory.
    for (size_t i = 0; i < m_painters.size(); ++i)
        m_painters[i]->Draw(surface, rect, context);
}

bool CLQCompositePainterDefault::IsOpaque(IGPWidget* widget)
{
    return std::any_of(m_painters.begin(), m_painters.end(),
                       [widget](IGPPainter* painter) { return painter->IsOpaque(widget); });
}
