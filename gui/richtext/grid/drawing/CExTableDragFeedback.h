#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class CExTable;
class IBDPropBag;
class IGPPainterExTable;
class IGPSurface;

// The feedback of a drag over the grid, drawn from the drag's parameter bag: with
// "predraw" the header cells from the dragged row or column on, else the feedback of the
// interaction's "type" over "rc". Everything is borrowed for the call.
class CExTableDragFeedback
{
public:
    CExTableDragFeedback(CExTable& grid, IGPSurface* surface, IGPPainterExTable* painter, IBDPropBag* bag);
    void Draw();

private:
    void RedrawRowHeaders();
    void RedrawColumnHeaders();
    void DrawFeedback();

    CExTable& m_grid;
    IGPSurface* m_surface;
    IGPPainterExTable* m_painter;
    IBDPropBag* m_bag;
    CGPRect m_rc;
};
