/*
 * Draws the parts of a grid (frame, header cells, stripes, lines, selection and drag feedback) and
 * keeps the colours they use. A colour setter goes through WriteKey, which trades the colour for
 * an index in the shared table and keeps just that byte; a getter goes through ReadKey, which
 * turns the byte back into a colour or the default. Drawing methods that use these colours read
 * them at call time, so a change shows when the part is next drawn. Row, column, cell and range
 * colours belong to the borrowed table object, and without one those calls do nothing or return
 * false.
 */
#include "gui/painting/painters/CLQExTablePainterDefault.h"

#include <algorithm>
#include <new>

#include "BD/IBDPropBag.h"
#include "GP/IGPExTableColors.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "QXV/IQXVObject.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [grid colour keys]
// Each colour is one index byte into the shared colour table, stored under (painter, key);
// an unset key (index 0) reads as its default. 0x01010001 is "no colour": not filled.
//
// | key    | default                      | use                                         |
// |--------|------------------------------|---------------------------------------------|
// | 0      | 0xFFDDDCDA                   | grid lines                                  |
// | 1      | 0x01010001                   | grid background                             |
// | 2      | 0xFFBAB5B1                   | header lines                                |
// | 3      | 0xFFE8E3DF                   | header fill                                 |
// | 4..6   | 0xFF0A7DFF state 0, else 636363 | header fill by state                     |
// | 7..10  | 0xFF087FE8 state 0, else 454545 | header lines: 7 + (state 0) + 2 x (not selected) |
// | 10     | 0xFFFBFBFB                   | cell background (shares its byte with key 10 above) |
// | 11     | 0xFF088B08                   | resize feedback                             |
// | 12     | 0xFFBF0000                   | range fill                                  |
// | 13     | 0xFF121212                   | selection frame                             |
// | 14     | 0xFF088B08                   | thick frame                                 |
// | 15     | 0xFF12E312                   | frame fill lines                            |
// | 16     | 0xFF3A3A3A                   | split lines                                 |
// | 17     | 0xFF121212                   | focus cross                                 |
// | 18..25 | 0x01010001                   | row colours, row modulo the row colour count |
// | 26..33 | 0x01010001                   | column colours, likewise                    |

namespace {

// A key number is both the place of the index byte in m_indexes and the key byte in the shared
// table, so it must stay below kKeyCount. Keys 4..6 and 7..10 are reached by adding to kStateFill
// or kStateLine, and the two stripe groups take 8 keys each: 18 + 8 = 26 and 26 + 8 = 34.
enum Key : int
{
    kGridLine = 0,
    kBack = 1,
    kHeaderLine = 2,
    kHeaderFill = 3,
    kStateFill = 4,
    kStateLine = 7,
    // StateLineKey(0, false) also gives 7 + 1 + 2 = 10, so a write through either setter changes
    // what both getters return.
    kCellBack = 10,
    kResizeFeedback = 11,
    kRangeFill = 12,
    kSelectionFrame = 13,
    kThickFrame = 14,
    kFrameFillLine = 15,
    kSplitLine = 16,
    kFocusCross = 17,
    kRowStripe = 18,
    kColumnStripe = 26,
};

constexpr uint32_t kNone = IGPPainterExTable::kNoColor;
constexpr uint32_t kStateZeroLine = 0xFF087FE8;
constexpr uint32_t kStateOneLine = 0xFF454545;

// Indexed by key, so the order must follow the enum: 18 entries for keys 0..17. Entry 10 is the
// cell background's default; the state line that shares the key brings its own.
constexpr uint32_t kDefaults[] = {
    0xFFDDDCDA, kNone,         0xFFBAB5B1,     0xFFE8E3DF,    0xFF0A7DFF, 0xFF636363,
    0xFF636363, kStateOneLine, kStateZeroLine, kStateOneLine, 0xFFFBFBFB, 0xFF088B08,
    0xFFBF0000, 0xFF121212,    0xFF088B08,     0xFF12E312,    0xFF3A3A3A, 0xFF121212,
};

// State 0 gives key 8 when selected and 10 when not; the other states give 7 and 9. Only zero and
// non-zero are told apart, so the setter has to turn away states beyond 1 or they would overwrite
// the state-1 keys.
int StateLineKey(int state, bool selected)
{
    return kStateLine + (state == 0 ? 1 : 0) + (selected ? 0 : 2);
}

// For lines that need a pen style or width; plain lines go through the handier's DrawLine with a
// colour alone. The pen lives on the stack and lasts for this one call.
void PenLine(IGPSurface& surface, int x1, int y1, int x2, int y2, uint8_t style, uint16_t width,
             uint32_t color)
{
    CGPPen pen;
    pen.Set(style, width, color, 0);
    surface.DrawLine(x1, y1, x2, y2, &pen);
}

void FillIfColored(IGPSurface& surface, const CGPRect& rect, uint32_t color)
{
    // kNone is a marker and not a colour to paint. An unset grid background and unset stripes read
    // as it, so without this test the marker value itself would be filled in.
    if (color != kNone)
        CGPHandierFor(surface)->FillRect(rect, color);
}

} // namespace

// The text painter is allocated without throwing: if memory runs out, m_ownTextPainter is null and
// the cell text painter is null too. The index bytes start at 0, so a new painter reads the
// defaults until a setter runs.
CLQExTablePainterDefault::CLQExTablePainterDefault(IGPExTableColors* table, CLQIndexedData32* colorTable)
    : CLQPainterImpl("extable", "extable"), m_table(table),
      m_colorTable(colorTable != nullptr ? *colorTable : *GetPainterColorTable()),
      m_ownTextPainter(new (std::nothrow) CLQEditPainterDefault), m_cellTextPainter(m_ownTextPainter.get())
{
}

CLQExTablePainterDefault::~CLQExTablePainterDefault()
{
    // The entries in the shared table are filed under this object's address. They have to go
    // before the object does, since a later painter made at the same address would use the same
    // owner value.
    m_colorTable.RemoveOwner(reinterpret_cast<uintptr_t>(this));
}

uint32_t CLQExTablePainterDefault::ReadKey(int key) const
{
    // Keys from 18 up have no entry in kDefaults, so the test keeps the read inside the array and
    // gives stripes kNone as their default.
    return ReadKey(key, key < kRowStripe ? kDefaults[key] : kNone);
}

uint32_t CLQExTablePainterDefault::ReadKey(int key, uint32_t defaultColor) const
{
    // The table takes signed 32-bit values, so a colour is cast on the way in and back on the way
    // out with its bits kept: 0xFFDDDCDA travels as a negative number. The fallback is passed by
    // address and lives only for this call.
    const auto fallback = static_cast<int32_t>(defaultColor);
    return static_cast<uint32_t>(m_colorTable.GetValue(
        m_indexes[key], &fallback, reinterpret_cast<uintptr_t>(this), static_cast<uint8_t>(key)));
}

void CLQExTablePainterDefault::WriteKey(int key, uint32_t color)
{
    // The owner and key passed to GetIndex must be the same pair that ReadKey passes to GetValue,
    // as together they name the entry.
    const auto value = static_cast<int32_t>(color);
    // The shared table holds at most 256 indexes, so each fits its byte.
    m_indexes[key] = static_cast<uint8_t>(
        m_colorTable.GetIndex(&value, reinterpret_cast<uintptr_t>(this), static_cast<uint8_t>(key)));
}

// Chosen by the non-negative remainder, so negative rows and columns stay inside the keys.
uint32_t CLQExTablePainterDefault::StripeColor(int firstKey, int count, int position) const
{
    // The % operator keeps the sign of its left side, so one remainder is not enough. With 3
    // colours, row -1 gives -1, then -1 + 3 = 2, then 2 % 3 = 2; row 4 gives 1, then 4, then 1.
    // The count must not be 0, which the clamps in SetRowColorCount and SetColumnColorCount see
    // to.
    const int index = ((position % count) + count) % count;
    return ReadKey(firstKey + index);
}

void CLQExTablePainterDefault::Draw(IGPSurface*, const CGPRect*, PainterContext* context)
{
    // Goes from the context to its property bag and on to the drawer object, and stops quietly
    // where one of them is null. The drawer gets the method name stored under "n", this painter,
    // and the context as a number. The surface and rectangle arguments are not passed on, and the
    // result of the call is dropped.
    IBDPropBag* bag = context != nullptr ? context->params : nullptr;
    IQXVObject* drawer = bag != nullptr ? bag->GetObject("o") : nullptr;
    if (drawer != nullptr)
        (void)drawer->Call(bag->GetString("n"), nullptr, nullptr, this, reinterpret_cast<uintptr_t>(context));
}

uint32_t CLQExTablePainterDefault::GetGridLineColor()
{
    return ReadKey(kGridLine);
}
void CLQExTablePainterDefault::SetGridLineColor(uint32_t color)
{
    WriteKey(kGridLine, color);
}
uint32_t CLQExTablePainterDefault::GetBackColor()
{
    return ReadKey(kBack);
}
void CLQExTablePainterDefault::SetBackColor(uint32_t color)
{
    WriteKey(kBack, color);
}
uint32_t CLQExTablePainterDefault::GetHeaderLineColor()
{
    return ReadKey(kHeaderLine);
}
void CLQExTablePainterDefault::SetHeaderLineColor(uint32_t color)
{
    WriteKey(kHeaderLine, color);
}
uint32_t CLQExTablePainterDefault::GetHeaderFillColor()
{
    return ReadKey(kHeaderFill);
}
void CLQExTablePainterDefault::SetHeaderFillColor(uint32_t color)
{
    WriteKey(kHeaderFill, color);
}

uint32_t CLQExTablePainterDefault::GetStateLineColor(int state, bool selected)
{
    // The default is given here and not taken from kDefaults, because state 0 without selection
    // uses key 10, whose entry there is the cell background. While that byte is unset, this call
    // returns 0xFF087FE8 and GetCellBackColor returns 0xFFFBFBFB.
    return ReadKey(StateLineKey(state, selected), state == 0 ? kStateZeroLine : kStateOneLine);
}

void CLQExTablePainterDefault::SetStateLineColor(int state, bool selected, uint32_t color)
{
    // The getter reads a state other than 0 as state 1, but the setter accepts just 0 and 1, so
    // that a call for state 2 can't change the state-1 colour.
    if (state == 0 || state == 1)
        WriteKey(StateLineKey(state, selected), color);
}

uint32_t CLQExTablePainterDefault::GetStateHeaderFill(int state)
{
    // States outside 0..2 have no key of their own: kStateFill + 3 would be 7, a header line key.
    // They read as the fixed default 0xFF636363, even after SetStateHeaderFill has changed state
    // 1.
    if (state < 0 || state > 2)
        return kDefaults[kStateFill + 1];
    return ReadKey(kStateFill + state);
}

void CLQExTablePainterDefault::SetStateHeaderFill(int state, uint32_t color)
{
    if (state >= 0 && state <= 2)
        WriteKey(kStateFill + state, color);
}

bool CLQExTablePainterDefault::GetRowColor(int row, CGPBrush* brush)
{
    // The null test comes first, so without a table the result is false and the brush stays as the
    // caller had it.
    return m_table != nullptr && m_table->GetRowColor(row, brush);
}

bool CLQExTablePainterDefault::GetColumnColor(int column, CGPBrush* brush)
{
    return m_table != nullptr && m_table->GetColumnColor(column, brush);
}

bool CLQExTablePainterDefault::GetCellFill(int row, int column, CGPBrush* brush)
{
    return m_table != nullptr && m_table->GetCellFill(row, column, brush);
}

void CLQExTablePainterDefault::SetRowColor(int row, uint32_t color)
{
    // Without a table the colour is dropped; it is not kept for a table that is set later.
    if (m_table != nullptr)
        m_table->SetRowColor(row, color);
}

void CLQExTablePainterDefault::SetColumnColor(int column, uint32_t color)
{
    if (m_table != nullptr)
        m_table->SetColumnColor(column, color);
}

void CLQExTablePainterDefault::SetCellColor(int row, int column, uint32_t color)
{
    if (m_table != nullptr)
        m_table->SetCellColor(row, column, color);
}

void CLQExTablePainterDefault::SetCellBorder(int row, int column, const GPCellBorderDesc* border)
{
    if (m_table != nullptr)
        m_table->SetCellBorder(row, column, border);
}

void CLQExTablePainterDefault::SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill)
{
    if (m_table != nullptr)
        m_table->SetCellFill(row, column, kind, fill);
}

bool CLQExTablePainterDefault::GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush)
{
    return m_table != nullptr && m_table->GetRangeFill(ranges, brush);
}

void CLQExTablePainterDefault::SetRangeColor(const CExTableRanges* ranges, uint32_t color)
{
    if (m_table != nullptr)
        m_table->SetRangeColor(ranges, color);
}

void CLQExTablePainterDefault::SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border,
                                              bool copy)
{
    if (m_table != nullptr)
        m_table->SetRangeBorder(ranges, border, copy);
}

void CLQExTablePainterDefault::SetRangeFill(const CExTableRanges* ranges, int kind,
                                            const GPCellFillDesc* fill, bool copy)
{
    if (m_table != nullptr)
        m_table->SetRangeFill(ranges, kind, fill, copy);
}

uint32_t CLQExTablePainterDefault::GetCellBackColor()
{
    return ReadKey(kCellBack);
}
void CLQExTablePainterDefault::SetCellBackColor(uint32_t color)
{
    WriteKey(kCellBack, color);
}
uint32_t CLQExTablePainterDefault::GetResizeFeedbackColor()
{
    return ReadKey(kResizeFeedback);
}
void CLQExTablePainterDefault::SetResizeFeedbackColor(uint32_t color)
{
    WriteKey(kResizeFeedback, color);
}
uint32_t CLQExTablePainterDefault::GetRangeFillColor()
{
    return ReadKey(kRangeFill);
}
void CLQExTablePainterDefault::SetRangeFillColor(uint32_t color)
{
    WriteKey(kRangeFill, color);
}
uint32_t CLQExTablePainterDefault::GetSelectionFrameColor()
{
    return ReadKey(kSelectionFrame);
}
void CLQExTablePainterDefault::SetSelectionFrameColor(uint32_t color)
{
    WriteKey(kSelectionFrame, color);
}
uint32_t CLQExTablePainterDefault::GetThickFrameColor()
{
    return ReadKey(kThickFrame);
}
void CLQExTablePainterDefault::SetThickFrameColor(uint32_t color)
{
    WriteKey(kThickFrame, color);
}
uint32_t CLQExTablePainterDefault::GetFrameFillLineColor()
{
    return ReadKey(kFrameFillLine);
}
void CLQExTablePainterDefault::SetFrameFillLineColor(uint32_t color)
{
    WriteKey(kFrameFillLine, color);
}
uint32_t CLQExTablePainterDefault::GetSplitLineColor()
{
    return ReadKey(kSplitLine);
}
void CLQExTablePainterDefault::SetSplitLineColor(uint32_t color)
{
    WriteKey(kSplitLine, color);
}
uint32_t CLQExTablePainterDefault::GetFocusCrossColor()
{
    return ReadKey(kFocusCross);
}
void CLQExTablePainterDefault::SetFocusCrossColor(uint32_t color)
{
    WriteKey(kFocusCross, color);
}

void CLQExTablePainterDefault::SetRowColorCount(int count)
{
    // A count of at least 1 keeps StripeColor from dividing by zero, and at most 8 keeps its index
    // inside the row keys, so 12 is held to 8. Lowering the count leaves the colours beyond it
    // stored, and they are used again when it grows.
    m_rowColorCount = std::clamp(count, 1, kStripeCount);
}

uint32_t CLQExTablePainterDefault::GetRowStripeColor(int row)
{
    return StripeColor(kRowStripe, m_rowColorCount, row);
}

void CLQExTablePainterDefault::SetRowStripeColor(int index, uint32_t color)
{
    // The index is a slot and not a row. Slot 8 would give 18 + 8 = 26, the first column colour.
    if (index >= 0 && index < kStripeCount)
        WriteKey(kRowStripe + index, color);
}

void CLQExTablePainterDefault::SetColumnColorCount(int count)
{
    m_columnColorCount = std::clamp(count, 1, kStripeCount);
}

uint32_t CLQExTablePainterDefault::GetColumnStripeColor(int column)
{
    // With 2 colours, columns 0, 2 and 4 read key 26 and columns 1 and 3 read key 27.
    return StripeColor(kColumnStripe, m_columnColorCount, column);
}

void CLQExTablePainterDefault::SetColumnStripeColor(int index, uint32_t color)
{
    // Slot 8 would give 26 + 8 = 34, one past the last index byte.
    if (index >= 0 && index < kStripeCount)
        WriteKey(kColumnStripe + index, color);
}

// The background when set; the top band (header height) and the left band (header width) in
// the header fill with a line at each band's inner edge; then the corner where they meet.
void CLQExTablePainterDefault::DrawFrame(IGPSurface* surface, const CGPRect* rect, int headerWidth,
                                         int headerHeight, bool selected)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CGPHandierFor handier(*surface);
    const CGPRect& r = *rect;
    // The background goes first because it covers the whole rectangle, bands included.
    FillIfColored(*surface, r, GetBackColor());
    const uint32_t fill = selected ? GetStateHeaderFill(1) : GetHeaderFillColor();
    const uint32_t line = selected ? GetStateLineColor(1, true) : GetHeaderLineColor();
    // For a rectangle of (0, 0, 200, 100), a header width of 40 and a header height of 20,
    // bandBottom is 20 and bandRight is 40. The edge lines then run at y = 19 and x = 39, on the
    // last pixels inside the bands.
    const int bandBottom = r.top + headerHeight;
    const int bandRight = r.left + headerWidth;
    // Both bands are filled before either line is drawn. They overlap in the corner, so a line
    // drawn between the two fills would be partly covered by the second.
    handier->FillRect(r.left, r.top, r.right, bandBottom, fill);
    handier->FillRect(r.left, r.top, bandRight, r.bottom, fill);
    handier->DrawLine(r.left, bandBottom - 1, r.right, bandBottom - 1, line);
    handier->DrawLine(bandRight - 1, r.top, bandRight - 1, r.bottom, line);
    CGPRect corner(r.left, r.top, bandRight, bandBottom);
    // A selected corner is filled twice: whole in the header fill, then without its outer pixel in
    // the state-1 fill. A corner of (0, 0, 40, 20) shrinks to (1, 1, 39, 19), which is also where
    // the outline below goes.
    if (selected) {
        handier->FillRect(corner, GetHeaderFillColor());
        corner = CGPRect(corner.left + 1, corner.top + 1, corner.right - 1, corner.bottom - 1);
        handier->FillRect(corner, GetStateHeaderFill(1));
    } else {
        // Without selection the corner keeps the band fill and gets just an outline set inwards:
        // (0, 0, 40, 20) becomes (3, 2, 37, 17).
        corner = CGPRect(corner.left + 3, corner.top + 2, corner.right - 3, corner.bottom - 3);
    }
    handier->DrawRect(corner, GetHeaderLineColor());
}

void CLQExTablePainterDefault::FillRange(IGPSurface* surface, const CGPRect* rect, const CGPBrush* brush)
{
    if (surface != nullptr && rect != nullptr && brush != nullptr)
        CGPHandierFor(*surface)->FillRect(*rect, brush);
}

void CLQExTablePainterDefault::EndDraw(IGPSurface*, const CGPRect*)
{
    // Nothing is left to draw at the end of a pass.
}

// Row and column stripes are separate fills over whatever is there, so where both are set the one
// called later ends up on top; the caller decides by its order of calls.
void CLQExTablePainterDefault::DrawRowStripe(IGPSurface* surface, int row, const CGPRect* rect)
{
    if (surface != nullptr && rect != nullptr)
        FillIfColored(*surface, *rect, GetRowStripeColor(row));
}

void CLQExTablePainterDefault::DrawColumnStripe(IGPSurface* surface, int column, const CGPRect* rect)
{
    if (surface != nullptr && rect != nullptr)
        FillIfColored(*surface, *rect, GetColumnStripeColor(column));
}

// The row index and the header width are not used: the line goes exactly where left, right and y
// put it.
void CLQExTablePainterDefault::DrawRowHeaderLine(IGPSurface* surface, int, int left, int right, int y, int,
                                                 bool selected)
{
    if (surface != nullptr)
        CGPHandierFor(*surface)->DrawLine(left, y, right, y,
                                          selected ? GetStateLineColor(1, true) : GetHeaderLineColor());
}

void CLQExTablePainterDefault::DrawColumnHeaderLine(IGPSurface* surface, int, int x, int top, int bottom, int,
                                                    bool selected)
{
    if (surface != nullptr)
        CGPHandierFor(*surface)->DrawLine(x, top, x, bottom,
                                          selected ? GetStateLineColor(1, true) : GetHeaderLineColor());
}

// From the header edge in the header line colour, then dashed in the feedback colour.
void CLQExTablePainterDefault::DrawRowResizeFeedback(IGPSurface* surface, const CGPRect* rect,
                                                     int headerWidth, int)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const int y = rect->top;
    // Only the top of the rectangle places the line. With a rectangle from x = 0 to 300 and a
    // header width of 40, the first piece runs from 0 to 40 and the dashed one from 40 to 300.
    const int edge = rect->left + headerWidth;
    PenLine(*surface, rect->left, y, edge, y, 1, 2, GetHeaderLineColor());
    PenLine(*surface, edge, y, rect->right, y, 2, 2, GetResizeFeedbackColor());
}

void CLQExTablePainterDefault::DrawColumnResizeFeedback(IGPSurface* surface, const CGPRect* rect,
                                                        int headerHeight, int)
{
    if (surface == nullptr || rect == nullptr)
        return;
    // The row version with the axes swapped: the rectangle's left side places the line, and the
    // pen changes at the header's lower edge.
    const int x = rect->left;
    const int edge = rect->top + headerHeight;
    PenLine(*surface, x, rect->top, x, edge, 1, 2, GetHeaderLineColor());
    PenLine(*surface, x, edge, x, rect->bottom, 2, 2, GetResizeFeedbackColor());
}

void CLQExTablePainterDefault::DrawRowHeaderCell(IGPSurface* surface, const CGPRect* rect, int state,
                                                 bool first)
{
    if (surface != nullptr && rect != nullptr)
        DrawHeaderCell(*surface, *rect, state, first, true);
}

void CLQExTablePainterDefault::DrawColumnHeaderCell(IGPSurface* surface, const CGPRect* rect, int state,
                                                    bool first)
{
    if (surface != nullptr && rect != nullptr)
        DrawHeaderCell(*surface, *rect, state, first, false);
}

// State 0: the header fill and header lines; 2 and 3: the state-1 fill and lines; others the
// state-0 ones. The far line runs across the band (bottom of a row cell, right of a column
// cell), the side line along it; "first" adds the near line.
void CLQExTablePainterDefault::DrawHeaderCell(IGPSurface& surface, const CGPRect& r, int state, bool first,
                                              bool rows)
{
    uint32_t fill = GetHeaderFillColor();
    uint32_t farLine = GetHeaderLineColor();
    uint32_t sideLine = farLine;
    // The cell state is not the colour state: cell state 1 takes the colours of state 0, and cell
    // states 2 and 3 take those of state 1. DrawFrame reads state-1 colours too when selected, so
    // changing them alters both.
    if (state == 2 || state == 3) {
        fill = GetStateHeaderFill(1);
        // The selected argument serves here to tell the two lines of one cell apart: state 1 reads
        // key 9 for the far line and key 7 for the side line, state 0 reads keys 10 and 8.
        farLine = GetStateLineColor(1, false);
        sideLine = GetStateLineColor(1, true);
    } else if (state != 0) {
        fill = GetStateHeaderFill(0);
        farLine = GetStateLineColor(0, false);
        sideLine = GetStateLineColor(0, true);
    }
    CGPHandierFor handier(surface);
    if (rows) {
        // The fill leaves out the top pixel row, where the first cell puts its near line; in other
        // cells that row stays as it was, except for the end of the side line. The lines follow
        // the fill because they lie inside its area.
        handier->FillRect(r.left, r.top + 1, r.right, r.bottom, fill);
        handier->DrawLine(r.left, r.bottom - 1, r.right, r.bottom - 1, farLine);
        handier->DrawLine(r.right - 1, r.top, r.right - 1, r.bottom, sideLine);
        if (first)
            handier->DrawLine(r.left, r.top, r.right, r.top, farLine);
    } else {
        // The same with the axes swapped: the left pixel column is left out of the fill, and the
        // far line moves from the bottom to the right.
        handier->FillRect(r.left + 1, r.top, r.right, r.bottom, fill);
        handier->DrawLine(r.right - 1, r.top, r.right - 1, r.bottom, farLine);
        handier->DrawLine(r.left, r.bottom - 1, r.right, r.bottom - 1, sideLine);
        if (first)
            handier->DrawLine(r.left, r.top, r.left, r.bottom, farLine);
    }
}

// The rectangle and, while they keep some height, the ones shrunk by 2 and by 4.
void CLQExTablePainterDefault::DrawThickFrame(IGPSurface& surface, const CGPRect& r)
{
    for (int inset = 0; inset <= 4; inset += 2) {
        // What counts is the height left after the inset. A height of 5 gives 5, then 1, then -3,
        // so two rectangles are drawn; from 9 up there are three, and at 0 none.
        if (r.bottom - r.top - 2 * inset <= 0)
            return;
        CGPPen pen;
        pen.Set(3, 1, GetThickFrameColor(), 0);
        surface.DrawRect(r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, &pen);
    }
}

void CLQExTablePainterDefault::DrawRowRangeFeedback(IGPSurface* surface, const CGPRect* rect, int)
{
    if (surface != nullptr && rect != nullptr)
        DrawThickFrame(*surface, *rect);
}

void CLQExTablePainterDefault::DrawColumnRangeFeedback(IGPSurface* surface, const CGPRect* rect, int)
{
    if (surface != nullptr && rect != nullptr)
        DrawThickFrame(*surface, *rect);
}

void CLQExTablePainterDefault::DrawRangeFeedback(IGPSurface* surface, const CGPRect* rect, const CGPRect*,
                                                 int, int)
{
    // The range and its position are not used, so this feedback looks the same as the row and
    // column ones.
    if (surface != nullptr && rect != nullptr)
        DrawThickFrame(*surface, *rect);
}

void CLQExTablePainterDefault::DrawConnector(IGPSurface* surface, const CGPPoint* start, int y, int x)
{
    if (surface == nullptr || start == nullptr)
        return;
    CGPHandierFor handier(*surface);
    handier->DrawLine(start->x, start->y, start->x, y, GetSplitLineColor());
    // An x of 0 or less leaves out the horizontal leg, so the caller gets the vertical line alone.
    if (x > 0)
        handier->DrawLine(start->x, y, x, y, GetSplitLineColor());
}

void CLQExTablePainterDefault::DrawCellBackground(IGPSurface* surface, int row, int column,
                                                  const CGPRect* rect, bool fill)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CGPHandierFor handier(*surface);
    CGPBrush brush;
    // The painter's own cell colour wins over the cell's fill: with fill set and the default
    // 0xFFFBFBFB, the table is not even asked. Once that colour reads as kNone, the cell's brush
    // is tried and then white. Without fill only the cell's brush counts, and a cell that has none
    // is left as it was.
    if (fill && GetCellBackColor() != kNone)
        handier->FillRect(*rect, GetCellBackColor());
    else if (GetCellFill(row, column, &brush))
        handier->FillRect(*rect, &brush);
    else if (fill)
        handier->FillRect(*rect, 0xFFFFFFFF);
}

void CLQExTablePainterDefault::DrawGridLine(IGPSurface* surface, int x1, int y1, int x2, int y2)
{
    if (surface != nullptr)
        CGPHandierFor(*surface)->DrawLine(x1, y1, x2, y2, GetGridLineColor());
}

void CLQExTablePainterDefault::DrawIndentStep(IGPSurface* surface, const CGPPoint* point, int newIndent,
                                              int oldIndent, bool rows)
{
    if (surface == nullptr || point == nullptr)
        return;
    CGPHandierFor handier(*surface);
    // Bridges the step between two indents along the grid line. For a point at (100, 50), an old
    // indent of 10 and a new one of 30, rows gives a line from (110, 50) to (130, 50); otherwise
    // it runs from (100, 60) to (100, 80).
    if (rows)
        handier->DrawLine(point->x + oldIndent, point->y, point->x + newIndent, point->y, GetGridLineColor());
    else
        handier->DrawLine(point->x, point->y + oldIndent, point->x, point->y + newIndent, GetGridLineColor());
}

// The top and left sides whole; the right and bottom sides stop 6 pixels before their corner,
// where two 3-pixel marks leave room for the fill handle.
void CLQExTablePainterDefault::DrawEditFrame(IGPSurface* surface, int, int, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CGPRect& r = *rect;
    const uint32_t color = GetSelectionFrameColor();
    PenLine(*surface, r.left, r.top, r.right, r.top, 1, 2, color);
    PenLine(*surface, r.left, r.top, r.left, r.bottom, 1, 2, color);
    // For a rectangle of (10, 10, 60, 30) the right side stops at y = 24 and its mark runs from 27
    // to 30, while the bottom side stops at x = 54 and its mark runs from 57 to 60.
    PenLine(*surface, r.right, r.top, r.right, r.bottom - 6, 1, 2, color);
    PenLine(*surface, r.left, r.bottom, r.right - 6, r.bottom, 1, 2, color);
    PenLine(*surface, r.right, r.bottom - 3, r.right, r.bottom, 1, 2, color);
    PenLine(*surface, r.right - 3, r.bottom, r.right, r.bottom, 1, 2, color);
}

// see GPBorderLine: style 1 shifts the i-th stroke by +i, style 2 by -i, across the line.
void CLQExTablePainterDefault::DrawBorderLine(IGPSurface* surface, int x1, int y1, int x2, int y2,
                                              const GPBorderLine* line)
{
    if (surface == nullptr || line == nullptr || line->lineCount == 0)
        return;
    CGPHandierFor handier(*surface);
    // Styles other than 1 and 2 draw a single stroke whatever the count says.
    const bool several = line->lineCount > 1 && (line->style == 1 || line->style == 2);
    const int count = several ? line->lineCount : 1;
    // The flag decides, not the coordinates. It has to agree with the end points, or the strokes
    // would be shifted along the line and not across it.
    const bool vertical = line->direction[0] != 0;
    for (int i = 0; i < count; ++i) {
        // A horizontal line at y = 20 with style 2 and 3 strokes is drawn at 20, 19 and 18. With
        // direction[1] and direction[2] set, the strokes start at x1, x1 - 1 and x1 - 2 and end at
        // x2, x2 + 1 and x2 + 2, each one longer at both ends than the one before.
        const int shift = line->style == 2 ? -i : i;
        const int before = line->direction[1] != 0 ? i : 0;
        const int after = line->direction[2] != 0 ? i : 0;
        if (vertical)
            handier->DrawLine(x1 + shift, y1 - before, x2 + shift, y2 + after, line->color);
        else
            handier->DrawLine(x1 - before, y1 + shift, x2 + after, y2 + shift, line->color);
    }
}

void CLQExTablePainterDefault::DrawSelection(IGPSurface* surface, const CGPRectList* region)
{
    if (surface == nullptr || region == nullptr)
        return;
    CGPRect bounds;
    region->GetBounds(bounds);
    // EndAlpha is paired only with a BeginAlpha1 that returned true. When it returns false the
    // region is still filled, but straight onto the surface.
    const bool layered = surface->BeginAlpha1(&bounds, 178);
    CGPHandierFor(*surface)->FillRegion(region, GetRangeFillColor());
    if (layered)
        surface->EndAlpha();
}

// Whole rows get the handle line along the bottom, whole columns along the right side; the
// 5 x 5 handle sits on the bottom-right corner.
void CLQExTablePainterDefault::DrawSelectionFrame(IGPSurface* surface, const CGPRect* rect, int kind)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CGPRect& r = *rect;
    const uint32_t color = GetSelectionFrameColor();
    // Kind 2 stands for whole rows and 3 for whole columns; other kinds get the handle alone.
    if (kind == 2)
        PenLine(*surface, r.left, r.bottom, r.right, r.bottom, 1, 3, color);
    else if (kind == 3)
        PenLine(*surface, r.right, r.top, r.right, r.bottom, 1, 3, color);
    // For a corner at (100, 50) the handle runs from 98 to 103 and from 48 to 53. It reaches 3
    // pixels beyond the rectangle, so a caller that clips to or repaints just the rectangle would
    // cut it off or leave part of it behind.
    CGPHandierFor(*surface)->FillRect(r.right - 2, r.bottom - 2, r.right + 3, r.bottom + 3, color);
}

void CLQExTablePainterDefault::DrawGroupButton(IGPSurface* surface, const CGPRect* rect, bool open)
{
    if (surface == nullptr || rect == nullptr)
        return;
    // Two pixels stay free on each side. A rectangle of (0, 0, 13, 13) gives a box of (2, 2, 11,
    // 11), and both centre values are 2 + 9 / 2 = 6, as the integer division drops the half.
    const CGPRect r(rect->left + 2, rect->top + 2, rect->right - 2, rect->bottom - 2);
    const uint32_t color = GetFocusCrossColor();
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    CGPHandierFor handier(*surface);
    handier->DrawRect(r, color);
    handier->DrawLine(r.left, cy, r.right, cy, color);
    // The horizontal bar is drawn in both cases; the vertical one turns the minus of an open group
    // into the plus of a closed one.
    if (!open)
        handier->DrawLine(cx, r.top, cx, r.bottom, color);
}
