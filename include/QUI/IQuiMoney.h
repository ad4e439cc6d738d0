#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CGPDiscreteWords;

// The "money" control: an amount field laid out like a ledger column, a header row over a
// row of digit cells with separators between them and a blinking cursor. Digit positions
// count from the right, 1 to the digit count; positions outside that range name no cell.
// Controls and seats answered are borrowed. The order of the operations is part of the
// contract between separately built libraries.
class IQuiMoney : public IQuiControlX
{
public:
    // The digit texts and their font.
    virtual CGPDiscreteWords* GetDigits() = 0;
    // The first painter provider of the separator left of the position's digit column, in
    // the header row or the digit row; null when there is no such separator.
    virtual IGPPainterProvider* GetSeparatorProvider(bool header, int32_t position) = 0;
    virtual bool IsHeaderShown() = 0;
    virtual void ShowHeader(bool show) = 0;
    virtual bool IsReadOnly() = 0;
    // While set, typed characters and keys change nothing.
    virtual void SetReadOnly(bool readOnly) = 0;
    // The control in the header cell above the position's digit column (none is made).
    virtual IQuiControl* GetHeaderControl(int32_t position) = 0;
    // Nothing for a position outside the field.
    virtual void SetHeaderControl(int32_t position, IQuiControl* control) = 0;
    // The control of the header row's (or digit row's) own widget.
    virtual IQuiControl* GetRowControl(bool header) = 0;
    virtual void SetRowControl(bool header, IQuiControl* control) = 0;
    // The cursor's "flash" control named "cursor", made on the first request.
    virtual IQuiControl* GetCursorControl() = 0;
    // The cursor cell (row 1, column 2) and the first cell (row 1, column 0).
    virtual IQuiControl* GetCursorCellControl() = 0;
    virtual void SetCursorCellControl(IQuiControl* control) = 0;
    virtual IQuiControl* GetFirstCellControl() = 0;
    virtual void SetFirstCellControl(IQuiControl* control) = 0;
    virtual uint8_t GetOption() = 0;
    virtual void SetOption(uint8_t option) = 0;
    // For every digit column: its seat's horizontal arrange type, its horizontal size.
    virtual void SetDigitArrangeType(uint8_t type) = 0;
    virtual void SetDigitArrangeSize(int32_t size) = 0;
    virtual uint8_t GetDigitCount() = 0;
    virtual IGPWidgetSeat* GetRow(bool header) = 0;
    // The header cell above the position (not made); null outside the field.
    virtual IGPWidgetSeat* GetHeaderCell(int32_t position) = 0;
    virtual IGPWidgetSeat* GetCursorCell() = 0;
    virtual IGPWidgetSeat* GetFirstCell() = 0;

protected:
    ~IQuiMoney() = default;
};
