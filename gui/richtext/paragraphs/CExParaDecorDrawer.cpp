/*
 * Draws the border lines, shading and cover of paragraphs while a draw pass moves down the rows.
 * ReportRow supplies the heights and display bits; BeginParagraph then closes what is open at the
 * current height and opens what the next paragraph brings, and BreakRow draws the border's stretch
 * so far without closing it. Fills can only be painted once their bottom is known, so shading and
 * cover are remembered with their top until they change. Borders and brushes are compared by
 * address: the same pointer means that the decoration continues.
 */
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"

#include <algorithm>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "GP/PainterContext.h"
#include "QXV/IQXVObject.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// These values are handed to the border object as side numbers, so they must agree with its
// numbering.
enum DecorBorderSide : int
{
    kDecorSideLeft = 0,
    kDecorSideTop = 1,
    kDecorSideRight = 2,
    kDecorSideBottom = 3,
    kDecorSideBetweenParagraphs = 4,
    kDecorSideBetweenRows = 5,
};

// When this answers true, pen holds the line to draw with; a null border simply has no line.
bool DecorSideHasLine(const CGPBorderPens* border, int side, CGPPen* pen)
{
    return border != nullptr && border->GetPen(side, pen);
}

int32_t DecorInnerSpacing(const CGPBorderPens* border, int side)
{
    return border->GetInset(side, false);
}

int32_t DecorOuterSpacing(const CGPBorderPens* border, int side)
{
    return border->GetInset(side, true);
}

// The side that closes a run of the border: the bottom when another border follows, else
// the separator between paragraphs, else the one between rows; -1 when none has a line.
int DecorClosingSide(const CGPBorderPens* current, const CGPBorderPens* next, CGPPen* pen)
{
    // A border that continues keeps its bottom line back and may show a separator instead. A
    // border that ends without a bottom line also falls through to the separators.
    if (next != current && DecorSideHasLine(current, kDecorSideBottom, pen))
        return kDecorSideBottom;
    if (DecorSideHasLine(current, kDecorSideBetweenParagraphs, pen))
        return kDecorSideBetweenParagraphs;
    if (DecorSideHasLine(current, kDecorSideBetweenRows, pen))
        return kDecorSideBetweenRows;
    return -1;
}

int32_t DecorAddClamped(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits, so INT32_MAX plus 1 stays INT32_MAX instead of overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

} // namespace

// Assigning a new drawer drops the recording pointer without ending the recording, so Forget has
// to come first if one is open.
void CExParaDecorDrawer::Init(bool markerRows)
{
    *this = CExParaDecorDrawer();
    m_markerRows = markerRows ? 1 : 0;
}

// The range is read when something is drawn, not when its paragraph began, so a change also moves
// decoration that is still open.
void CExParaDecorDrawer::SetRange(int32_t left, int32_t right)
{
    m_left = left;
    m_right = right;
}

void CExParaDecorDrawer::ReportRow(int32_t y, bool drawn, uint32_t displayBits)
{
    // A row that was not drawn changes only the bits. After drawn rows at 20 and 40, the next side
    // lines start from 20 and the current height is 40.
    if (drawn) {
        m_previousY = m_currentY;
        m_currentY = y;
    }
    m_displayBits = displayBits;
}

bool CExParaDecorDrawer::LinesAllowed() const
{
    // Marker rows get horizontal closing lines only if Init asked for them, while SidesAllowed
    // accepts them regardless.
    return (m_displayBits & kRowDrawn) != 0 || ((m_displayBits & kRowIsMarker) != 0 && m_markerRows != 0);
}

bool CExParaDecorDrawer::SidesAllowed() const
{
    return (m_displayBits & (kRowDrawn | kRowIsMarker)) != 0;
}

void CExParaDecorDrawer::BeginParagraph(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* shading,
                                        CGPBorderPens* border, CGPBrush* cover, bool closing)
{
    const int32_t y = m_currentY;
    int32_t bottomSpacing = 0;
    int32_t extension = 0;
    CGPPen closingPen;
    const int side = m_border != nullptr ? DecorClosingSide(m_border, border, &closingPen) : -1;
    // With y 100, an inner spacing of 4 and a side width of 10, the fills reach 104, or 110 when
    // closing. The side lines reach 104 if the border changes, but stop at 100 if it continues,
    // because the next stretch takes over there.
    if (side >= 0) {
        extension = closing ? m_border->GetSideWidth(side) : DecorInnerSpacing(m_border, side);
        bottomSpacing = border == m_border ? 0 : DecorInnerSpacing(m_border, side);
    }

    // Runs before the border lines, so that the old fill is already painted and the lines land
    // over it.
    SwitchShading(surface, record, shading, extension);

    if (m_border != nullptr) {
        const int32_t x1 = DecorAddClamped(m_left, DecorOuterSpacing(m_border, kDecorSideLeft));
        const int32_t x2 = DecorAddClamped(m_right, -DecorOuterSpacing(m_border, kDecorSideRight));
        if (LinesAllowed() && side >= 0) {
            const int32_t lineY = DecorAddClamped(y, DecorInnerSpacing(m_border, side));
            DrawBorderLine(surface, record, x1, lineY, x2, lineY, &closingPen);
        }
        DrawSides(surface, record, x1, x2, DecorAddClamped(y, bottomSpacing));
    }
    // The top line of a new border is only noted here. This has to follow DrawSides, which still
    // draws the old border and clears the pending top.
    if (border != nullptr && border != m_border) {
        m_pendingTop = DecorOuterSpacing(border, kDecorSideTop);
        m_pending = 1;
    }
    m_border = border;

    // The cover goes on after the border lines, over them and over the text.
    if (cover != m_cover) {
        // m_cover must still be the old cover here, because DrawFill recognises a cover by
        // comparing the fill with it.
        DrawFill(surface, record, extension, m_cover, "para.cover", m_coverTop);
        m_coverTop = DecorAddClamped(y, extension);
        m_cover = cover;
    }
}

// While a shading is open everything drawn is recorded, and replayed over the fill once the
// fill's height is known, so the text lies over its paragraph's shading.
void CExParaDecorDrawer::SwitchShading(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* shading,
                                       int32_t extension)
{
    if (shading == m_shading)
        return;
    // The recording ends before the fill is drawn, or the fill would be recorded along with the
    // text; the replay then puts the text on top.
    if (m_recording != nullptr)
        m_recording->EndRecording();
    DrawFill(surface, record, extension, m_shading, "para.shading", m_shadingTop);
    if (m_recording != nullptr)
        m_recording->ReplayRecording();
    m_recording = nullptr;
    if (shading != nullptr && surface != nullptr) {
        m_recording = surface->GetHandier();
        if (m_recording != nullptr)
            m_recording->BeginRecording();
    }
    // The new shading starts where the old one ended, extension included: at height 100 with an
    // extension of 4, both meet at 104.
    m_shadingTop = DecorAddClamped(m_currentY, extension);
    m_shading = shading;
}

void CExParaDecorDrawer::BreakRow(IGPSurface* surface, CEtDrawInfo* record)
{
    if (m_border == nullptr)
        return;
    const int32_t x1 = DecorAddClamped(m_left, DecorOuterSpacing(m_border, kDecorSideLeft));
    const int32_t x2 = DecorAddClamped(m_right, -DecorOuterSpacing(m_border, kDecorSideRight));
    // Draws the sides down to the current height and keeps the border open, so a later call
    // continues it.
    DrawSides(surface, record, x1, x2, m_currentY);
    CGPPen pen;
    if (LinesAllowed() && DecorSideHasLine(m_border, kDecorSideBetweenRows, &pen)) {
        const int32_t y = DecorAddClamped(m_currentY, DecorInnerSpacing(m_border, kDecorSideBetweenRows));
        DrawBorderLine(surface, record, x1, y, x2, y, &pen);
    }
}

void CExParaDecorDrawer::Forget()
{
    // Replays what was recorded so that the text is not lost, but paints no open fill and no
    // closing line.
    if (m_recording != nullptr) {
        m_recording->EndRecording();
        m_recording->ReplayRecording();
        m_recording = nullptr;
    }
    m_border = nullptr;
    m_shading = nullptr;
    m_cover = nullptr;
}

void CExParaDecorDrawer::DrawSides(IGPSurface* surface, CEtDrawInfo* record, int32_t x1, int32_t x2,
                                   int32_t bottom)
{
    // The top and side lines wait for a row that shows something.
    if (!SidesAllowed() || m_border == nullptr)
        return;
    // With the previous height at 100 and a pending top of 6, the top line and the sides start at
    // 106. An early return above leaves the top pending for a later row; once drawn it is cleared,
    // so further stretches join without a gap.
    const int32_t top = DecorAddClamped(m_previousY, m_pendingTop);
    CGPPen pen;
    if (m_pending != 0 && DecorSideHasLine(m_border, kDecorSideTop, &pen))
        DrawBorderLine(surface, record, x1, top, x2, top, &pen);
    if (DecorSideHasLine(m_border, kDecorSideLeft, &pen))
        DrawBorderLine(surface, record, x1, top, x1, bottom, &pen);
    if (DecorSideHasLine(m_border, kDecorSideRight, &pen)) {
        // A wide right line is centred on a point left of x2, so it stays inside the range.
        const int32_t x = DecorAddClamped(x2, -((pen.width + 1) / 2));
        DrawBorderLine(surface, record, x, top, x, bottom, &pen);
    }
    m_pendingTop = 0;
    m_pending = 0;
}

void CExParaDecorDrawer::DrawBorderLine(IGPSurface* surface, CEtDrawInfo* record, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, const CGPPen* pen)
{
    if (surface == nullptr)
        return;
    if (record == nullptr || record->m_painter == nullptr) {
        surface->DrawLine(x1, y1, x2, y2, pen);
        return;
    }
    // The rectangle carries the line's two end points, so its width or height is zero for a
    // straight line.
    PaintPiece(surface, record, CGPRect(x1, y1, x2, y2), "para.border", const_cast<CGPPen*>(pen));
}

CGPRect CExParaDecorDrawer::FillRectOf(int32_t extension, int32_t top, const CGPBrush* fill) const
{
    // For a range of 0 to 500, top 20, height 100 and extension 4, a null fill gives 0, 20, 501,
    // 105. Insets are applied before the extra pixel is added.
    CGPRect rect(m_left, top, m_right, DecorAddClamped(m_currentY, extension));
    if (fill != nullptr)
        fill->ApplyInsets(rect);
    // The right and bottom edges are drawn too.
    rect.right = DecorAddClamped(rect.right, 1);
    rect.bottom = DecorAddClamped(rect.bottom, 1);
    return rect;
}

void CExParaDecorDrawer::DrawFill(IGPSurface* surface, CEtDrawInfo* record, int32_t extension, CGPBrush* fill,
                                  const char* piece, int32_t top)
{
    if (fill == nullptr || surface == nullptr)
        return;
    const CGPRect rect = FillRectOf(extension, top, fill);
    if (record != nullptr && record->m_painter != nullptr) {
        PaintPiece(surface, record, rect, piece, fill);
    } else {
        // A cover lies over the text: its colour must not take the text's alpha.
        const bool cover = fill == m_cover;
        if (cover)
            surface->BeginForbidColorAlpha(0);
        if (IGPSurfaceHandier* handier = surface->GetHandier(); handier != nullptr)
            handier->FillRect(rect, fill);
        else
            surface->FillRect(rect.left, rect.top, rect.right, rect.bottom, fill);
        if (cover)
            surface->EndForbidColorAlpha();
    }
    // Runs for both ways of painting, and relies on the null check above because it reads the fill
    // directly.
    DrawPlacer(surface, record, fill, top);
}

void CExParaDecorDrawer::PaintPiece(IGPSurface* surface, CEtDrawInfo* record, const CGPRect& rect,
                                    const char* piece, void* item)
{
    // The callers have checked record and its painter. The bag and context live on this stack
    // frame, so they are valid only during the Draw call.
    CLQBDPropBag bag(CaseFold::Off, 1);
    bag.SetString("n", piece, BDSetMode::Replace);
    PainterContext context{};
    context.item = item;
    context.params = &bag;
    record->m_painter->Draw(surface, &rect, &context);
}

// A fill may carry an object placed with it; the seat drawer of the pass draws its seat at
// the fill's top on the text's left, where the layout placed it, moved with the text's
// alignment, and puts it there for input.
void CExParaDecorDrawer::DrawPlacer(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* fill, int32_t top)
{
    IQXVObject* attached = fill->GetAttached();
    if (attached == nullptr || record == nullptr || record->m_seatDrawer == nullptr)
        return;
    IQXVObject* placer = attached->GetAttachment("placer");
    // A missing attachment and one of another type both give null here, and then nothing is
    // placed.
    auto* seat = dynamic_cast<IGPWidgetSeatImpl*>(placer);
    if (seat == nullptr)
        return;
    const CGPPoint margins(record->m_margins[0], record->m_margins[1]);
    static_cast<IGPWidgetPlaceAgent*>(record->m_seatDrawer)
        ->DrawAt(surface, seat, record->m_textOrigin.x, top, &margins);
}
