#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/words/CGPDiscreteWords.h"

class CLQFlash;
class CTableCell;

// Key-down codes the field takes (virtual key plus 0x7F000000).
inline constexpr uint32_t kMoneyKeyDown = 0x7F000000;

// The ledger-style amount field: a table of two rows and 2n columns, digit positions in the
// even columns and thin separators in the odd ones, the digits kept as one-character words
// (word i is the digit at position i: 0 the hundredths, 1 the tenths, 2 the units ...) and
// a blinking caret cell. See note [money entry] in CLQMoney.cpp for the keys and
// characters. User-interface thread only.
class CLQMoney : public CLKLayoutTable, public CGPDiscreteWords
{
public:
    // positions: n, raised to 4 (the units and two decimals need a place and one to spare).
    // The field shows 0.00 with the caret on the units.
    CLQMoney(uint8_t positions, uint8_t options, uint32_t initialCount);

    // IQXVObject
    // A field of the same size and options; the digits are not copied.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // The table's cells, then the digits clipped to the rectangle of all words.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    CGPFont* GetFont() override { return &CGPDiscreteWords::GetFont(); }

    // CLKSubTable: places the lead and caret cells (row 1, columns 0 and 2) at their digits
    // before they are drawn. The caret cell blinks only with the focus and in view, and is
    // not drawn otherwise (true).
    bool DrawCellHook(CTableCell* cell, const CGPRect* rect, const CGPRect* clip,
                      WidgetDrawContext* context) override;

    // CGPDiscreteWords: the digit cell of the word (row 1, column 2n - 2 - 2i), offset to
    // the draw context's origin when one is given; empty for a position outside the field.
    void GetWordRect(int32_t index, CGPRect* rect, WidgetDrawContext* context, uint8_t flag) override;

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly ? 1 : 0; }
    bool IsReadOnly() const { return m_readOnly != 0; }
    // Seats the widget (referenced; null empties the cell) in row 1, column 0.
    void SetLeadWidget(IGPWidgetImpl* widget);
    CTableCell* GetLeadCell();
    IGPWidgetImpl* GetLeadWidget();
    CTableCell* GetCaretCell();
    CLQFlash* GetCaret() const { return m_caret.Get(); }
    // The separator between a digit position and the one above it: row 1 - flag, column
    // 2n - 3 - 2 * position; null outside the field.
    IGPWidgetImpl* GetSeparatorWidget(bool upperRow, int32_t position);
    // The horizontal maximum and minimum size of every digit column.
    void SetDigitMaxWidth(int32_t width);
    void SetDigitMinWidth(int32_t width);

    uint8_t GetPositions() const { return m_positions; }
    uint8_t GetOptions() const { return m_options; }
    void SetOptions(uint8_t options) { m_options = options; }
    int32_t GetCaretPosition() const { return m_caretPosition; }
    bool IsInIntegerPart() const { return m_integerPart != 0; }
    // The amount as shown, "123.45".
    std::string GetText() const;

protected:
    ~CLQMoney() override;

    // CGPDiscreteWords: digits centred in their cells on one line.
    void PrepareTextFormat(CGPTextFormat* format) override;

private:
    int32_t DigitColumn(int32_t position) const { return 2 * m_positions - 2 - 2 * position; }
    void BuildCells();
    // See note [money entry]; back is true for Backspace.
    void DeleteDigit(bool back);
    void TypeDigit(char digit);
    // The caret's mark takes the digits' text colour.
    void TintCaret();
    // Moves the caret; the deferred redraw follows.
    void PlaceCaret(int32_t position, bool integerPart);

    uint8_t m_positions;
    uint8_t m_options;
    uint8_t m_readOnly = 0;
    uint8_t m_integerPart = 1;
    uint16_t m_caretPosition = 2;
    RefPtr<CLQFlash> m_caret;
};
