#pragma once

#include "QUI/IQuiMoney.h"
#include "gui/layouts/composites/CLQMoney.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "money" control over a money field widget, which keeps the typed-entry rules; the
// control exposes its rows, cells, separators and cursor. Its calls by name are the
// control table's.
class CQuiMoney final : public CQuiControlX
{
public:
    // The creator "CreateMoney": the first argument read as a byte (0 when absent) is the
    // digit count, which the field raises to its least.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiMoney(CLQMoney* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiMoneyImpl final : public CQuiControlXInner<IQuiMoney>
    {
    public:
        explicit CQuiMoneyImpl(CQuiMoney* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        CGPDiscreteWords* GetDigits() override;
        IGPPainterProvider* GetSeparatorProvider(bool header, int32_t position) override;
        bool IsHeaderShown() override;
        void ShowHeader(bool show) override;
        bool IsReadOnly() override;
        void SetReadOnly(bool readOnly) override;
        IQuiControl* GetHeaderControl(int32_t position) override;
        void SetHeaderControl(int32_t position, IQuiControl* control) override;
        IQuiControl* GetRowControl(bool header) override;
        void SetRowControl(bool header, IQuiControl* control) override;
        IQuiControl* GetCursorControl() override;
        IQuiControl* GetCursorCellControl() override;
        void SetCursorCellControl(IQuiControl* control) override;
        IQuiControl* GetFirstCellControl() override;
        void SetFirstCellControl(IQuiControl* control) override;
        uint8_t GetOption() override;
        void SetOption(uint8_t option) override;
        void SetDigitArrangeType(uint8_t type) override;
        void SetDigitArrangeSize(int32_t size) override;
        uint8_t GetDigitCount() override;
        IGPWidgetSeat* GetRow(bool header) override;
        IGPWidgetSeat* GetHeaderCell(int32_t position) override;
        IGPWidgetSeat* GetCursorCell() override;
        IGPWidgetSeat* GetFirstCell() override;

    private:
        CQuiMoney* m_owner;
    };

    ~CQuiMoney() override = default;

    CLQMoney* Money() { return dynamic_cast<CLQMoney*>(GetWidget()); }
    // The digit column of a position counted from the right (1 to n); false outside them.
    bool DigitColumn(int32_t position, int32_t* column);
    // For every digit column seat: its horizontal mode and value, changed by change.
    template <typename Change> void ForEachDigitColumn(Change change);

    CQuiMoneyImpl m_inner{this};
};
