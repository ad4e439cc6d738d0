#include "gui/richtext/states/CExParagraphFrames.h"

#include <algorithm>
#include <cstdint>

#include "GP/IGPTextObjectPlacer.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/richtext/passes/CEtCalcInfo.h"

namespace {

// Sides of a paragraph border.
constexpr int kTopSide = 1;
constexpr int kBottomSide = 3;
constexpr int kBetweenParagraphs = 4;
constexpr int kBetweenRows = 5;

int32_t SideWidth(const CGPBorderPens* border, int side)
{
    CGPPen pen;
    pen.width = 0;
    if (border == nullptr || !border->Has(side))
        return 0;
    (void)border->GetPen(side, &pen);
    return pen.width;
}

void AddPending(CEtCalcInfo* pass, int32_t spacing)
{
    const int32_t sum = pass->m_paragraph.pendingSpacing + spacing;
    pass->m_paragraph.pendingSpacing = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
}

// Hands a finished fill area to the host when the object attached to the fill answers one
// for "placer" (the one the drawing of the fill draws there).
void PlaceFill(const CGPBrush* fill, const CGPRect& rect, CEtCalcInfo* pass)
{
    IGPTextObjectPlacer* placer = pass != nullptr ? pass->m_placer : nullptr;
    IQXVObject* object = fill != nullptr ? fill->GetAttached() : nullptr;
    IQXVObject* anchor = object != nullptr ? object->GetAttachment("placer") : nullptr;
    if (placer == nullptr || anchor == nullptr)
        return;
    const uintptr_t identifier = placer->Resolve(reinterpret_cast<uintptr_t>(anchor));
    placer->SetRect(identifier, &rect);
    placer->Notify(identifier);
}

} // namespace

void CExParagraphFrames::Clear()
{
    *this = CExParagraphFrames();
}

int32_t CExParagraphFrames::CloseBorder(CGPBorderPens* border)
{
    if (m_border == nullptr)
        return 0;
    if (border != m_border && m_border->Has(kBottomSide))
        return SideWidth(m_border, kBottomSide);
    if (m_border->Has(kBetweenParagraphs))
        return SideWidth(m_border, kBetweenParagraphs);
    return SideWidth(m_border, kBetweenRows);
}

int32_t CExParagraphFrames::BeginParagraph(CExTexter*, CEtCalcInfo* pass, CGPBrush* shading,
                                           CGPBorderPens* border, CGPBrush* cover)
{
    const int32_t closing = CloseBorder(border);
    const int32_t opening = border != nullptr && border != m_border ? SideWidth(border, kTopSide) : 0;
    if (pass != nullptr)
        AddPending(pass, closing + opening);
    SwitchFill(m_shading, shading, m_shadingRect, m_shadingWidth, closing, pass);
    SwitchFill(m_cover, cover, m_coverRect, m_coverWidth, closing, pass);
    m_border = border;
    return closing;
}

// A fill that changes closes its area below the rows so far (and the closing border), hands
// it to the host, and the new fill's area starts there with no width.
void CExParagraphFrames::SwitchFill(CGPBrush*& current, CGPBrush* next, CGPRect& rect, int32_t& width,
                                    int32_t closing, CEtCalcInfo* pass)
{
    if (next == current)
        return;
    if (current != nullptr) {
        // A layout without a width limit reaches the largest right edge.
        rect.right = static_cast<int32_t>(std::min<int64_t>(int64_t{width} + 1, INT32_MAX));
        rect.bottom =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_rowsBottom} + closing, INT32_MIN, INT32_MAX));
        PlaceFill(current, rect, pass);
    }
    current = next;
    rect = CGPRect(0, m_rowsBottom, 0, m_rowsBottom);
    width = 0;
}

void CExParagraphFrames::EndRow(int32_t rowWidth, int32_t rowsBottom, CEtCalcInfo* pass)
{
    m_rowsBottom = rowsBottom;
    const int32_t rightEdge = pass != nullptr ? pass->m_rightEdge : 0;
    const int32_t width = rightEdge > 0 ? rightEdge : std::max(m_shadingWidth, rowWidth);
    m_shadingWidth = width;
    m_coverWidth = rightEdge > 0 ? rightEdge : std::max(m_coverWidth, rowWidth);
}

void CExParagraphFrames::AddRowSeparator(CEtCalcInfo* pass)
{
    if (pass != nullptr && m_border != nullptr && m_border->Has(kBetweenRows))
        AddPending(pass, SideWidth(m_border, kBetweenRows));
}

void CExParagraphFrames::ShiftPlaced(const Shift& shift, CEtCalcInfo* pass)
{
    if (pass != nullptr && pass->m_placer != nullptr)
        pass->m_placer->MoveAll(0, shift.vertical);
}

// A placed object against a band of rows taken out: above and reaching below it shortens
// by the band, ending inside it is cut at its top, below it moves up, inside it empties,
// and starting inside and ending below starts at its bottom, shortened by the band.
void CExParagraphFrames::MoveOutOfBand(const Band& band, CEtCalcInfo* pass)
{
    IGPTextObjectPlacer* placer = pass != nullptr ? pass->m_placer : nullptr;
    if (placer == nullptr)
        return;
    uintptr_t cursor = 0;
    for (uintptr_t id = placer->NextPlaced(&cursor); id != 0; id = placer->NextPlaced(&cursor)) {
        CGPRect rect;
        placer->GetRect(id, &rect);
        if (rect.bottom <= band.top)
            continue;
        if (rect.top < band.top && rect.bottom > band.bottom) {
            rect.bottom -= band.height;
        } else if (rect.top < band.top) {
            rect.bottom = band.top + 1;
        } else if (rect.top >= band.bottom) {
            rect.Offset(0, -band.height);
        } else if (rect.bottom <= band.bottom) {
            rect.bottom = rect.top;
        } else {
            rect.top = band.bottom;
            rect.bottom -= band.height;
        }
        placer->SetRect(id, &rect);
    }
}
