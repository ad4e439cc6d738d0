#include "gui/layouts/composites/CLQMoney.h"

#include <algorithm>
#include <new>

#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "gui/layouts/elements/CLQSeparator.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/decorations/CaretMark.h"
#include "gui/widgets/layouters/SeatSpace.h"

// note [money entry]
// The caret stands on a digit position (0 the hundredths, 1 the tenths, 2 the units ...)
// or, after Home, on the place above the highest digit; the integer flag tells which part
// it is in. The words always hold the two decimals and the units, so the count in use is
// 3 or more and the highest digit is word count - 1.
//
// A digit typed in the integer part replaces a lone leading "0" under the caret and is
// otherwise inserted at the caret, the higher digits moving up: typing 1, 2, 3 on the
// units reads 123. Insertion stops silently at the capacity. In the decimal part a digit
// overwrites the caret's digit and the caret moves right, staying on the hundredths.
//
// Deleting: Backspace removes the digit under the caret, Delete the one right of it.
// Above the highest digit Backspace does nothing and Delete removes the highest digit;
// a lone units digit becomes "0" instead of going. Delete on the units with more integer
// digits does nothing: the digit right of the units is the tenths, and removing it would
// pull the units into the decimals. In the decimal part Backspace on the tenths first
// moves the hundredths up, and every deletion there leaves the hundredths "0".
//
// Backspace deletes on its key-down; the platform does not pass it on as a character.

namespace {

constexpr uint8_t kMoneyFewestPositions = 4;
constexpr int32_t kMoneyUnits = 2;
constexpr int32_t kMoneyTenths = 1;
constexpr uint32_t kMoneyBackspace = 8;
constexpr uint32_t kMoneyEnd = 35;
constexpr uint32_t kMoneyHome = 36;
constexpr uint32_t kMoneyLeft = 37;
constexpr uint32_t kMoneyRight = 39;
constexpr uint32_t kMoneyDelete = 46;
constexpr uint32_t kMoneyComma = 188;
constexpr uint32_t kMoneyPeriod = 190;
// The caret underlines its digit: a bar this high at the bottom of the digit's row, in the
// digits' colour.
constexpr int32_t kMoneyCaretHeight = 2;

void SetDigitWord(CGPDiscreteWords* words, int32_t position, char digit)
{
    words->SetWord(position, &digit, 1);
}

// Painters live as long as the process; every field shares this one.
CLQSeparatorPainterDefaultMoney& MoneySeparatorPainter()
{
    static CLQSeparatorPainterDefaultMoney painter;
    return painter;
}

} // namespace

CLQMoney::CLQMoney(uint8_t positions, uint8_t options, uint32_t initialCount)
    : CLKLayoutTable(2, 2 * std::max(positions, kMoneyFewestPositions), false, false, initialCount),
      CGPDiscreteWords(1, static_cast<uint8_t>(std::max(positions, kMoneyFewestPositions) - 1)),
      m_positions(std::max(positions, kMoneyFewestPositions)), m_options(options)
{
    BuildCells();
}

CLQMoney::~CLQMoney() = default;

IQXVObject* CLQMoney::Clone(uint32_t)
{
    return new (std::nothrow) CLQMoney(m_positions, m_options, 1);
}

void CLQMoney::BuildCells()
{
    for (int32_t position = 0; position <= kMoneyUnits; ++position)
        SetDigitWord(this, position, '0');
    (void)EnsureColumns();
    if (CTableRow* row = GetRow(1))
        row->SetVertMode(kModeFill, 0);
    const int32_t columns = 2 * m_positions;
    // The separator right of the units is the decimal point's, twice as wide.
    const int32_t pointColumn = columns - 5;
    for (int32_t column = 0; column <= columns - 4; column += 2) {
        const int32_t width = column + 1 == pointColumn ? 2 : 1;
        // The column takes the width too: the table measures a column by its seat, not by
        // the fixed widths of its cells.
        if (CTableColumn* seat = GetColumn(column + 1))
            seat->SetHorzMode(kModeFixed, width);
        for (int32_t row = 0; row < 2; ++row) {
            auto separator = RefPtr<CLQSeparator>::Adopt(new (std::nothrow) CLQSeparator(1, 1));
            if (!separator)
                continue;
            separator->SetFirstProvider(&MoneySeparatorPainter());
            SetCellWidget(row, column + 1, separator.Get());
            if (CTableCell* cell = GetCell(row, column + 1, false)) {
                cell->SetHorzMode(kModeFixed, width);
                cell->SetVertMode(kModeFill, 0);
            }
        }
    }
    for (int32_t column = 0; column < columns; column += 2) {
        if (CTableColumn* seat = GetColumn(column))
            SetColumnMargins(seat, 1, 1);
        // The digit cells stay empty: the words are drawn over them.
        (void)GetCell(1, column, true);
    }
    // The caret's mark is painted in the digits' colour when shown (TintCaret).
    m_caret = RefPtr<CLQFlash>::Adopt(new (std::nothrow) CLQFlash(MakeCaretMark().Get(), 1));
    if (!m_caret)
        return;
    SetCellWidget(1, 2, m_caret.Get());
    if (CTableCell* cell = GetCaretCell()) {
        cell->SetVertMode(kModeFixed, kMoneyCaretHeight);
        cell->SetAlign(false, kAlignEnd);
    }
}

void CLQMoney::PrepareTextFormat(CGPTextFormat* format)
{
    format->singleLine = 1;
    format->horizontalAlign = 2;
}

void CLQMoney::GetWordRect(int32_t index, CGPRect* rect, WidgetDrawContext* context, uint8_t)
{
    if (rect == nullptr)
        return;
    *rect = CGPRect();
    if (index < 0 || index >= m_positions)
        return;
    // The digit cell's own rectangle, from its column and row: the caret's cell answers
    // where its flash stands instead.
    CTableColumn* column = ColumnSeatAt(DigitColumn(index));
    CTableRow* row = RowSeatAt(1);
    if (column == nullptr || row == nullptr)
        return;
    const SeatRecorderPair* recorders = context != nullptr ? &context->recorders : nullptr;
    CGPRect across;
    column->GetRectThrough(&across, recorders);
    const CGPRect along = row->GetCellsRect(recorders);
    *rect = CGPRect(across.left, along.top, across.right, along.bottom);
    if (context != nullptr)
        rect->Offset(context->origin.x, context->origin.y);
}

bool CLQMoney::DrawCellHook(CTableCell* cell, const CGPRect*, const CGPRect*, WidgetDrawContext* context)
{
    if (cell == nullptr || cell->GetRow() != 1 || (cell->GetColumn() != 0 && cell->GetColumn() != 2))
        return false;
    const bool caret = cell->GetColumn() == 2;
    // The lead goes left of the highest digit, the caret onto its position.
    CGPRect target;
    GetWordRect(caret ? m_caretPosition : GetCount(), &target, nullptr, 0);
    CGPRect own;
    cell->GetOwnRect(&own);
    if (!target.IsEmpty()) {
        if (caret) {
            own.left = target.left;
            own.right = target.right;
        } else {
            own.Offset(target.right - own.right, 0);
        }
        cell->SetOwnRect(own);
    }
    if (!caret || !m_caret)
        return false;
    CGPRect visible = own;
    if (context != nullptr)
        visible.Offset(context->origin.x, context->origin.y);
    const bool shown = context != nullptr && context->state.focus != 0 && !target.IsEmpty() &&
                       visible.Overlaps(context->clip);
    if (!shown) {
        if (m_caret->GetCount() != 0)
            m_caret->Stop();
        // A stopped flash draws its mark steadily: a field without the caret draws none.
        return true;
    }
    TintCaret();
    (void)m_caret->SetCount(kFlashEndless);
    return false;
}

void CLQMoney::TintCaret()
{
    TintCaretMark(dynamic_cast<CLWBackground*>(m_caret->GetInnerWidget()),
                  CGPDiscreteWords::GetFont().GetTextColor());
}

bool CLQMoney::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    const bool drawn = CLKLayoutTable::OnDrawChildren(surface, rect, context);
    if (surface == nullptr || context == nullptr || GetCount() == 0)
        return drawn;
    CGPRect all;
    GetWordRect(0, &all, context, 0);
    CGPRect highest;
    GetWordRect(GetCount() - 1, &highest, context, 0);
    all.Union(highest);
    GPClipToken* clip = PushSurfaceClip(surface, &all, true);
    CGPDiscreteWords::Draw(surface, context);
    if (clip != nullptr)
        surface->EndClip(clip);
    return drawn;
}

void CLQMoney::SetLeadWidget(IGPWidgetImpl* widget)
{
    SetCellWidget(1, 0, widget);
}

CTableCell* CLQMoney::GetLeadCell()
{
    return GetCell(1, 0, false);
}

IGPWidgetImpl* CLQMoney::GetLeadWidget()
{
    CTableCell* cell = GetLeadCell();
    return cell != nullptr ? cell->GetWidget() : nullptr;
}

CTableCell* CLQMoney::GetCaretCell()
{
    return GetCell(1, 2, false);
}

IGPWidgetImpl* CLQMoney::GetSeparatorWidget(bool upperRow, int32_t position)
{
    const int32_t column = 2 * m_positions - 3 - 2 * position;
    if (position < 0 || column < 1)
        return nullptr;
    CTableCell* cell = GetCell(upperRow ? 0 : 1, column, false);
    return cell != nullptr ? cell->GetWidget() : nullptr;
}

void CLQMoney::SetDigitMaxWidth(int32_t width)
{
    for (int32_t column = 0; column < 2 * m_positions; column += 2) {
        if (CTableColumn* seat = GetColumn(column))
            seat->SetMaxSize(true, width);
    }
}

void CLQMoney::SetDigitMinWidth(int32_t width)
{
    for (int32_t column = 0; column < 2 * m_positions; column += 2) {
        if (CTableColumn* seat = GetColumn(column))
            seat->SetMinSize(true, width);
    }
}

std::string CLQMoney::GetText() const
{
    std::string text;
    for (int32_t position = GetCount() - 1; position >= 0; --position) {
        text += GetWord(position);
        if (position == kMoneyUnits)
            text += '.';
    }
    return text;
}

void CLQMoney::PlaceCaret(int32_t position, bool integerPart)
{
    m_caretPosition = static_cast<uint16_t>(position);
    m_integerPart = integerPart ? 1 : 0;
    Redraw(true);
}

// See note [money entry].
bool CLQMoney::OnKey(uint32_t code, uint32_t, uint32_t, CWidgetKeyEvent*)
{
    if (IsReadOnly() || (code & 0xFF000000) != kMoneyKeyDown)
        return false;
    const int32_t caret = m_caretPosition;
    const int32_t count = GetCount();
    switch (code & 0x00FFFFFF) {
    case kMoneyBackspace:
        DeleteDigit(true);
        return true;
    case kMoneyDelete:
        DeleteDigit(false);
        return true;
    case kMoneyEnd:
        PlaceCaret(0, false);
        return true;
    case kMoneyHome:
        if (caret != count || !IsInIntegerPart())
            PlaceCaret(count, true);
        return true;
    case kMoneyLeft: {
        const int32_t moved = std::min({caret + 1, GetCapacity() - 1, count});
        PlaceCaret(moved, moved > kMoneyTenths);
        return true;
    }
    case kMoneyRight: {
        const int32_t moved = std::max(caret - 1, 0);
        PlaceCaret(moved, moved > kMoneyTenths);
        return true;
    }
    case kMoneyComma:
        PlaceCaret(kMoneyUnits, true);
        return true;
    case kMoneyPeriod:
        PlaceCaret(kMoneyTenths, false);
        return true;
    default:
        return false;
    }
}

// See note [money entry].
bool CLQMoney::OnChar(const char* text, CWidgetKeyEvent*)
{
    if (IsReadOnly() || text == nullptr || text[0] == '\0' || text[1] != '\0')
        return false;
    if (text[0] == '.') {
        PlaceCaret(kMoneyTenths, false);
        return true;
    }
    if (text[0] < '0' || text[0] > '9')
        return false;
    TypeDigit(text[0]);
    return true;
}

void CLQMoney::TypeDigit(char digit)
{
    const int32_t caret = m_caretPosition;
    if (IsInIntegerPart()) {
        if (caret == GetCount() - 1 && GetWord(caret) == "0")
            SetDigitWord(this, caret, digit);
        else
            InsertWord(caret, &digit, 1);
        Redraw(true);
        return;
    }
    SetDigitWord(this, caret, digit);
    PlaceCaret(std::max(caret - 1, 0), false);
}

// See note [money entry].
void CLQMoney::DeleteDigit(bool back)
{
    const int32_t caret = m_caretPosition;
    const int32_t count = GetCount();
    if (!IsInIntegerPart()) {
        if (back && caret == kMoneyTenths)
            SetWord(kMoneyTenths, GetWord(0).c_str(), 1);
        SetDigitWord(this, 0, '0');
    } else if (caret >= count) {
        if (!back) {
            RemoveWord(count - 1);
            m_caretPosition = static_cast<uint16_t>(count - 1);
            if (GetCount() <= kMoneyUnits)
                SetDigitWord(this, kMoneyUnits, '0');
        }
    } else if (caret == kMoneyUnits && count == kMoneyUnits + 1) {
        SetDigitWord(this, kMoneyUnits, '0');
    } else if (back || caret > kMoneyUnits) {
        RemoveWord(back ? caret : caret - 1);
        if (m_caretPosition > GetCount() - 1 && m_caretPosition > kMoneyUnits)
            m_caretPosition = static_cast<uint16_t>(m_caretPosition - 1);
    }
    Redraw(true);
}
