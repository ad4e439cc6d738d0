/*
 * Paints the pieces that go around a texter's text, such as gutter numbers, selection and lines,
 * by handing the record's painter a rectangle and a property bag. DrawRowNumber and
 * DrawNumberElement both end in DrawNumberPiece, which shares its horizontal placement with
 * DrawNumberColumn through GutterLeft. The last functions start whole passes over a texter: two
 * draw it through its engine and one lays it out without limits.
 */
#include "gui/richtext/drawing/TexterPieces.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "common/values/CLQBDPropBag.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/drawing/CExPieceBatch.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextRow.h"

namespace {

constexpr int32_t kPieceUnbounded = 0x7fffffff;

// Operands are 64-bit so that callers can negate a height or width before the sum; the result is
// clamped to the 32-bit range.
int32_t PieceSum(int64_t a, int64_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// A record may have no painter, as in DrawTexterPlain; the pieces guarded by this test are then
// skipped.
bool CanPaint(IGPSurface* surface, CEtDrawInfo* record)
{
    return surface != nullptr && record != nullptr && record->m_painter != nullptr;
}

// The left edge of the gutter column: before the text with the gutter on the left, after it
// otherwise.
int32_t GutterLeft(const CExParagraphFormat& format, const CEtDrawInfo& record)
{
    // With the text at 100, a gap of 4 and a width of 20, the column starts at 76 and ends at 96.
    // On the other side, text ending at 300 puts it at 304.
    if ((format.GetFlags() & CExParagraphFormat::kLeft) != 0)
        return PieceSum(int64_t{record.m_rect.left} - format.GetGap(), -int64_t{format.GetWidth()});
    return PieceSum(record.m_rect.right, format.GetGap());
}

void SetGutterParameters(CLQBDPropBag& bag, const CExParagraphFormat& format)
{
    const uint8_t gap = format.GetGap();
    const bool left = (format.GetFlags() & CExParagraphFormat::kLeft) != 0;
    bag.SetByte("interval", &gap);
    bag.SetBool("left", &left);
}

// The font the gutter's numbers are drawn in: the gutter's own for mode 2, the texter's
// default otherwise; mode 1 numbers are elements of the text and draw themselves.
const CGPFont* NumberFont(CExTexter* texter, const CExParagraphFormat& format)
{
    if (format.GetNumberMode() == CExParagraphFormat::kOwnFontMode)
        return format.GetFont();
    return texter->GetDefaultFont();
}

// Lends the record a font for the length of the engine's draw and takes it back before the font is
// destroyed, so the record never keeps a dangling pointer.
void DrawWithRecord(CExTexter* texter, IGPSurface* surface, CEtDrawInfo& record)
{
    CExTextLiner* engine = texter->GetEngine();
    if (engine == nullptr)
        return;
    CGPFont4Edit font;
    record.m_font = &font;
    engine->Draw(texter, surface, &record);
    record.m_font = nullptr;
}

} // namespace

void DrawBaselinePiece(IGPSurface* surface, const CGPRect& rect, CEtDrawInfo* record)
{
    // Only the width is tested, so a baseline rectangle of no height is still painted.
    if (!CanPaint(surface, record) || rect.Width() == 0)
        return;
    CLQBDPropBag bag(CaseFold::Off);
    record->PaintPiece(surface, rect, "baseline", &bag);
}

void DrawNumberPiece(IGPSurface* surface, int32_t top, int32_t bottom, int32_t index, CEtDrawInfo* record,
                     const CGPFont* font)
{
    if (!CanPaint(surface, record) || record->GetNumberSettings() == nullptr)
        return;
    const CExParagraphFormat& format = *record->GetNumberSettings();
    // A drawer's pass reuses one bag: every number sets the same parameters.
    std::optional<CLQBDPropBag> ownBag;
    // Without a batch, the optional holds a bag that lives until this function returns. That bag
    // needs its name set here, whereas the batch's bag was named in its constructor.
    CLQBDPropBag* bag = record->m_pieces != nullptr ? &record->m_pieces->NumberBag() : nullptr;
    if (bag == nullptr) {
        bag = &ownBag.emplace(CaseFold::Off);
        bag->SetString("n", "num", BDSetMode::Replace);
    }
    // Set on each call, because a shared bag still holds the index of the number before.
    bag->SetInt("index", &index);
    SetGutterParameters(*bag, format);
    const int32_t x = GutterLeft(format, *record);
    record->PaintNamedPiece(surface, CGPRect(x, top, PieceSum(x, format.GetWidth()), bottom), bag, font);
}

// Answers true only when a number was handed on for painting. Rows that continue a paragraph get
// none unless kEveryRow is set, and a gutter of width 0 shows none at all.
bool DrawRowNumber(CExTexter* texter, CExTextRow* row, IGPSurface* surface, CEtDrawInfo* record)
{
    if (texter == nullptr || row == nullptr || !CanPaint(surface, record))
        return false;
    CExParagraphFormat* format = record->GetNumberSettings();
    if (format == nullptr || format->GetWidth() == 0)
        return false;
    if (!row->StartsParagraph() && (format->GetFlags() & CExParagraphFormat::kEveryRow) == 0)
        return false;
    if (format->GetNumberMode() == 1)
        return false;
    // Row positions count from the top of the text: a row from 32 to baseline 44 in a rectangle at
    // 100 is painted from 132 to 144. The number thus ends on the row's baseline.
    const int32_t top = PieceSum(row->GetTop(), record->m_rect.top);
    const int32_t bottom = PieceSum(row->GetBaseline(), record->m_rect.top);
    DrawNumberPiece(surface, top, bottom, record->m_numberedRows, record, NumberFont(texter, *format));
    return true;
}

// Uses the font the record holds at this moment, not the one NumberFont would choose.
void DrawNumberElement(IGPSurface* surface, int32_t top, int32_t bottom, int32_t index, CEtDrawInfo* record)
{
    if (record == nullptr)
        return;
    DrawNumberPiece(surface, top, bottom, index, record, record->m_font);
}

void DrawNumberColumn(IGPSurface* surface, CExParagraphFormat* format, int32_t textHeight,
                      CEtDrawInfo* record, const char* piece)
{
    if (format == nullptr || format->GetWidth() == 0 || piece == nullptr || !CanPaint(surface, record))
        return;
    int32_t height = textHeight;
    // A text 40 high in a rectangle 200 high gives a column of 200 with this flag and 40 without
    // it; text taller than the rectangle keeps its own height.
    if ((format->GetFlags() & CExParagraphFormat::kFullHeight) != 0)
        height = std::max(height, record->m_rect.Height());
    const int32_t x = GutterLeft(*format, *record);
    CGPRect rect(x, record->m_rect.top, PieceSum(x, format->GetWidth()),
                 PieceSum(record->m_rect.top, height));
    // Margins of 3 above and 5 below turn a column from 100 to 300 into one from 97 to 305; its
    // left and right edges stay.
    if ((format->GetFlags() & CExParagraphFormat::kWidenByMargins) != 0) {
        rect.top = PieceSum(rect.top, -int64_t{record->m_margins[1]});
        rect.bottom = PieceSum(rect.bottom, record->m_margins[3]);
    }
    CLQBDPropBag bag(CaseFold::Off);
    SetGutterParameters(bag, *format);
    record->PaintPieceInFont(surface, rect, piece, &bag, nullptr);
}

// Here y is the bottom edge: with y at 40 and a row height of 16 the piece covers 24 to 40, the
// same extent the batch gives its background and cover.
void DrawSelectionPiece(IGPSurface* surface, int32_t x, int32_t y, int32_t width, CEtDrawInfo* record,
                        const char* piece)
{
    if (!CanPaint(surface, record) || piece == nullptr)
        return;
    CLQBDPropBag bag(CaseFold::Off);
    record->PaintPiece(surface, CGPRect(x, PieceSum(y, -int64_t{record->m_rowHeight}), PieceSum(x, width), y),
                       piece, &bag);
}

void DrawShortcutPiece(IGPSurface* surface, int32_t x, int32_t y, int32_t length, CEtDrawInfo* record)
{
    if (length <= 0 || !CanPaint(surface, record))
        return;
    CLQBDPropBag bag(CaseFold::Off);
    record->PaintPiece(surface, CGPRect(x, y, PieceSum(x, length), y), "shortcut", &bag);
}

// Paints at once what CExPieceBatch::PaintLine paints for a whole span. Both set "size" and
// "space" and use the same vertical extents, so a change to one must be made in the other, or
// batched and single glyphs would look different.
void DrawLinePieces(IGPSurface* surface, int32_t x, int32_t y, int32_t width, CEtDrawInfo* record)
{
    if (!CanPaint(surface, record) || record->m_font == nullptr)
        return;
    const int underline = record->m_font->GetUnderlineKind();
    const int strikeOut = record->m_font->GetStrikeOutKind();
    const int32_t space = record->m_elementExtra;
    const int32_t right = PieceSum(x, width);
    if (underline > 0) {
        CLQBDPropBag bag(CaseFold::Off);
        const auto size = static_cast<int8_t>(underline);
        bag.SetChar("size", &size);
        bag.SetInt("space", &space);
        record->PaintPiece(surface, CGPRect(x, y, right, y), "underline", &bag);
    }
    if (strikeOut > 0) {
        CLQBDPropBag bag(CaseFold::Off);
        const auto size = static_cast<int8_t>(strikeOut);
        bag.SetChar("size", &size);
        bag.SetInt("space", &space);
        record->PaintPiece(surface, CGPRect(x, PieceSum(y, -int64_t{record->m_fontHeight}), right, y),
                           "strikeout", &bag);
    }
}

void DrawTexterInRect(CExTexter* texter, IGPSurface* surface, const CExTexterDrawRequest& request)
{
    if (texter == nullptr)
        return;
    // Passes no text run, so nothing is gathered and no flush is needed after the draw.
    CEtDrawInfo record(request.rect, request.painter, nullptr, nullptr, request.horizontalAlign,
                       request.verticalAlign);
    DrawWithRecord(texter, surface, record);
}

void DrawTexterPlain(CExTexter* texter, IGPSurface* surface, const CGPRect& rect, uint8_t vertical,
                     uint8_t horizontal)
{
    if (texter == nullptr)
        return;
    // The record takes the horizontal alignment first, the reverse of this function's own
    // parameters.
    CEtDrawInfo record(rect, nullptr, nullptr, nullptr, horizontal, vertical);
    DrawWithRecord(texter, surface, record);
}

void LayoutTexterUnbounded(CExTexter* texter, IGPSurface* surface, bool minimumRowHeight)
{
    if (texter == nullptr)
        return;
    CExTextLayoutRequest request;
    request.minimumRowHeight = minimumRowHeight ? 1 : 0;
    request.availableWidth = kPieceUnbounded;
    request.availableHeight = kPieceUnbounded;
    request.surface = surface;
    // This width equals INT32_MAX, which the texter's layout reads as no limit, so a gutter sets
    // no right edge for fills and fixed-right blocks to stretch to.
    texter->Layout(surface, &request, kPieceUnbounded);
}
