#pragma once

#include <vector>

#include "GP/IGPPainterComposite.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// Draws its painters in the order they were added; opaque when any of them is. Holds them
// without counting or owning them: see IGPPainterComposite.
class CLQCompositePainterDefault final : public CLQPainterImpl<IGPPainterComposite>
{
public:
    CLQCompositePainterDefault();

    // Null, and a painter that memory does not suffice to list, are ignored.
    void AddPainter(IGPPainter* painter) override;
    void RemovePainter(IGPPainter* painter) override;

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    bool IsOpaque(IGPWidget* widget) override;

private:
    std::vector<IGPPainter*> m_painters; // not owned, not counted
};
