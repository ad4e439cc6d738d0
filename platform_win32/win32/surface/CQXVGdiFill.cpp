#include "platform_win32/win32/surface/CQXVGdiFill.h"

#include <algorithm>

#include "GP/IGPBrushDrawing.h"
#include "GP/IGPGridding.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "platform_win32/surface/GPBrushGridCells.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

QXV_DEBUG_CHANNEL("platform")

// note [brush fills]
// | kind       | fill                                                                      |
// |------------|---------------------------------------------------------------------------|
// | 1          | the colour, or with a parameter its hatch over the second colour, through |
// |            | the figure protocol with the colour's alpha                               |
// | 2          | a gradient between the two colours across (parameter 0) or down the       |
// |            | rectangle, clipped to the figure; a layer keeps each pixel's own alpha    |
// | 3          | each cell of the grid laid over the rectangle filled with its sub-brush   |
// | 4          | each entry's sub-brush filling the rectangle shrunk by the entry's insets |
// | 0, 6, 7    | as kind 1 from the data word and the second colour                        |
// | 5          | nothing of its own                                                        |
//
// Cells and inset rectangles are cut to the figure's region. A grid without rows or
// columns, or a kind 3 or 4 brush without its block, fills nothing. Then, when the brush
// has an attached drawing, the drawing paints the rectangle, clipped to the figure; kinds
// 0 and 5-7 with a drawing show only the drawing.
//
// A grid follows its gridding object, the layout whose rows and columns it fills (see note
// [gridding cells]); without one it is shared out evenly or by its fixed sizes.

namespace {

COLOR16 Channel(uint32_t color, int shift)
{
    return static_cast<COLOR16>((color >> shift & 0xFF) << 8);
}

TRIVERTEX Vertex(int x, int y, uint32_t color, uint32_t alpha)
{
    return TRIVERTEX{
        x, y, Channel(color, 0), Channel(color, 8), Channel(color, 16), static_cast<COLOR16>(alpha << 8)};
}

const CGPBrush& DefaultBrush()
{
    static const CGPBrush s_black;
    return s_black;
}

} // namespace

CQXVGdiFill::CQXVGdiFill(CQXVSurfaceGDI& surface) : m_surface(surface), m_dc(surface.GetDC()) {}

void CQXVGdiFill::Fill(const CGPRect& rect, HRGN region, const CGPBrush* brush)
{
    if (brush == nullptr)
        brush = m_surface.GetCurrentBrush();
    if (brush == nullptr)
        brush = &DefaultBrush();
    // Only brush drawings are attached to brushes.
    auto* drawing = static_cast<IGPBrushDrawing*>(brush->GetAttached());
    switch (brush->GetKind()) {
    case 1:
        FillColor(rect, region, brush->GetColor(), brush->GetParam(), brush->GetColor2());
        break;
    case 2:
        FillGradient(rect, region, *brush);
        break;
    case 3:
        FillGrid(rect, region, brush->GetGrid());
        break;
    case 4:
        FillInsets(rect, region, brush->GetInsetList());
        break;
    case 5:
        if (drawing == nullptr)
            QXV_WARN("a brush of kind 5 without an attached drawing fills nothing");
        break;
    default:
        if (drawing == nullptr)
            FillColor(rect, region, brush->GetColor(), brush->GetParam(), brush->GetColor2());
        break;
    }
    if (drawing != nullptr)
        PaintAttached(rect, region, drawing);
}

void CQXVGdiFill::FillColor(const CGPRect& rect, HRGN region, uint32_t color, uint32_t param,
                            uint32_t background)
{
    GdiBrush gdi(CountMade(param != 0 ? ::CreateHatchBrush(HatchStyleToGdi(param), ToColorRef(color))
                                      : ::CreateSolidBrush(ToColorRef(color))));
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    if (!gdi || drawer == nullptr)
        return;
    bool direct = drawer->BeginFigure(rect, static_cast<uint8_t>(color >> 24), false);
    if (direct && !drawer->ColoursOpaque())
        return;
    // A hatch shows the second colour between its lines whatever background mode the
    // device context was left in.
    COLORREF oldBackground = param != 0 ? ::SetBkColor(m_dc, ToColorRef(background)) : 0;
    int oldMode = param != 0 ? ::SetBkMode(m_dc, OPAQUE) : 0;
    if (region != nullptr) {
        ::FillRgn(m_dc, region, gdi.Get());
    } else {
        RECT r{rect.left, rect.top, rect.right, rect.bottom};
        ::FillRect(m_dc, &r, gdi.Get());
    }
    if (param != 0) {
        ::SetBkMode(m_dc, oldMode);
        ::SetBkColor(m_dc, oldBackground);
    }
    drawer->EndFigure(direct);
}

void CQXVGdiFill::FillGradient(const CGPRect& rect, HRGN region, const CGPBrush& brush)
{
    CQXVDrawerDC* drawer = m_surface.GetDrawer();
    if (drawer == nullptr)
        return;
    GPClipToken* clip = nullptr;
    if (region != nullptr) {
        clip = m_surface.PushClip(CopyOf(rect, region), true);
        if (clip == nullptr)
            return;
    }
    bool opaque = drawer->ColoursOpaque();
    bool direct = drawer->BeginFigure(rect, 2, true);
    uint32_t first = brush.GetColor();
    uint32_t second = brush.GetColor2();
    TRIVERTEX vertices[] = {Vertex(rect.left, rect.top, first, opaque ? 255 : first >> 24),
                            Vertex(rect.right, rect.bottom, second, opaque ? 255 : second >> 24)};
    GRADIENT_RECT span{0, 1};
    ::GradientFill(m_dc, vertices, 2, &span, 1,
                   brush.GetParam() == 0 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    drawer->EndFigure(direct);
    m_surface.EndClip(clip);
}

void CQXVGdiFill::FillGrid(const CGPRect& rect, HRGN region, const CGPBrushGrid* grid)
{
    if (grid == nullptr || grid->brushes == nullptr)
        return;
    int rows = grid->GetRows();
    int columns = grid->GetColumns();
    auto fillCell = [&](const GPGridCell& cell) {
        int index = std::min(cell.row, rows - 1) * columns + std::min(cell.column, columns - 1);
        if (index >= grid->brushCount)
            return;
        bool made = true;
        GdiRegion within = Within(cell.rect, region, made);
        if (made)
            Fill(cell.rect, within.Get(), &grid->brushes[index]);
    };
    if (grid->gridding == 0) {
        ForEachGridCell(rect, rows, columns, grid->rowHeight, grid->columnWidth, fillCell);
        return;
    }
    // The painter that handed the brush its gridding value stored the address of the
    // layout's gridding part, which lives while the layout is drawn.
    auto* gridding = reinterpret_cast<IGPGridding*>(grid->gridding);
    const GPGriddingShape shape{rows,
                                columns,
                                grid->rowHeight,
                                grid->columnWidth,
                                (grid->countWord & CGPBrushGrid::kNoNestedLayouts) == 0,
                                (grid->countWord & CGPBrushGrid::kOverScroller) != 0};
    ForEachGriddingCell(rect, *gridding, shape, fillCell);
}

void CQXVGdiFill::FillInsets(const CGPRect& rect, HRGN region, const CGPBrushInsetList* list)
{
    if (list == nullptr)
        return;
    for (const CGPBrushInsetNode* node = list->head; node != nullptr; node = node->next) {
        CGPRect inner(rect);
        inner.DeflateSides(node->left, node->top, node->right, node->bottom);
        bool made = true;
        GdiRegion within = Within(inner, region, made);
        if (made)
            Fill(inner, within.Get(), &node->brush);
    }
}

// The drawing is held while it paints: it may drop the last other reference to itself.
void CQXVGdiFill::PaintAttached(const CGPRect& rect, HRGN region, IGPBrushDrawing* drawing)
{
    RefPtr<IGPBrushDrawing> protector(drawing);
    GPClipToken* clip = m_surface.PushClip(CopyOf(rect, region), true);
    if (clip == nullptr)
        return;
    drawing->DrawInRect(&m_surface, &rect);
    m_surface.EndClip(clip);
}

GdiRegion CQXVGdiFill::Within(const CGPRect& rect, HRGN region, bool& made)
{
    if (region == nullptr)
        return GdiRegion();
    GdiRegion within(CountMade(::CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom)));
    made = static_cast<bool>(within);
    if (within)
        ::CombineRgn(within.Get(), within.Get(), region, RGN_AND);
    return within;
}

GdiRegion CQXVGdiFill::CopyOf(const CGPRect& rect, HRGN region)
{
    GdiRegion copy(CountMade(::CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom)));
    if (copy && region != nullptr)
        ::CombineRgn(copy.Get(), region, nullptr, RGN_COPY);
    return copy;
}
