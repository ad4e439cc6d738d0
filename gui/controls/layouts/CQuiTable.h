#pragma once

#include "QUI/IQuiTable.h"
#include "common/object/RefPtr.h"
#include "gui/controls/layouts/TableLineRecords.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutTable;

// The "table" control over a table layout, with its calls by name in the kind's table and
// the records of its rows' and columns' user values and row headers.
class CQuiTable final : public CQuiControlX
{
public:
    class CQuiTableProxy;

    // The creator "CreateTable": the row count, the column count (negative counts are 0) and
    // the user-value option, read in that order; 0 or false when absent.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiTable(CLKLayoutTable* widget);

    IQuiControl* GetInner() override { return &m_inner; }

    // The kind's table, then the shared control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class CQuiTableImpl final : public CQuiControlXInner<IQuiTable>
    {
    public:
        explicit CQuiTableImpl(CQuiTable* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        // A new proxy over the table, with the caller's reference; null without table.
        IQXVObject* ReservedD() override;

        IGPLayouterTable* GetLayouter() override;
        void SetLayouter(IGPLayouterTable* layouter) override;
        IGPWidgetSeat* AddItem() override;
        IGPWidgetSeat* InsertItem(int32_t index) override;
        void RemoveItem(int32_t index) override;
        void RemoveAllItems() override;
        void RemoveItems(int32_t first, int32_t last) override;
        IQuiControl* GetItemControl(int32_t row) override;
        void SetItemControl(int32_t row, IQuiControl* control) override;
        void SetRowOption(bool on) override;
        void SetItemUserValue(int32_t row, uintptr_t value) override;
        IQuiControl* FindItemByUserValue(uintptr_t value) override;
        IQuiControl* GetItemUserControl(int32_t row) override;
        IGPWidgetSeat* GetItemSeat(int32_t row) override;
        void GetItemAlign(int32_t row, uint8_t* horizontal, uint8_t* vertical) override;
        void SetItemAlign(int32_t row, uint8_t horizontal, uint8_t vertical) override;
        void RefreshItems() override { m_owner->Refresh(); }
        IQuiControl* GetItemHeader(int32_t row) override;
        void SetItemHeader(int32_t row, IQuiControl* control) override;
        bool GetItemState(int32_t row) override;
        void SetItemState(int32_t row, bool state) override;
        uint8_t GetRowByte() override;
        void SetRowByte(uint8_t value) override;
        IGPWidgetSeat* AddColumn() override;
        IGPWidgetSeat* InsertColumn(int32_t index) override;
        void RemoveColumn(int32_t index) override;
        IQuiControl* GetColumnControl(int32_t column) override;
        void SetColumnControl(int32_t column, IQuiControl* control) override;
        void SetColumnOption(bool on) override;
        void SetColumnUserValue(int32_t column, uintptr_t value) override;
        IQuiControl* FindColumnByUserValue(uintptr_t value) override;
        IQuiControl* GetColumnUserControl(int32_t column) override;
        IGPWidgetSeat* GetColumnSeat(int32_t column) override;
        void GetColumnAlignBytes(int32_t column, uint8_t* horizontal, uint8_t* vertical) override;
        void SetColumnAlignBytes(int32_t column, uint8_t horizontal, uint8_t vertical) override;
        uint8_t GetColumnByte() override;
        void SetColumnByte(uint8_t value) override;
        void RefreshColumns() override { m_owner->Refresh(); }
        void SetTable(int32_t rows, int32_t columns) override;
        IQuiControl* GetControl(int32_t row, int32_t column) override;
        void SetControl(int32_t row, int32_t column, IQuiControl* control) override;
        IQuiControl* SetCellText(int32_t row, int32_t column, const char* text) override;
        IGPWidgetSeat* GetCellSeat(int32_t row, int32_t column) override;
        bool GetLayoutOption() override;
        void SetLayoutOption(bool on) override;
        IGPWidgetSeat* AddSpan(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
                               bool userValue) override;
        void RemoveSpan(IGPWidgetSeat* span) override;
        IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override;
        void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        void RefreshCells() override { m_owner->Refresh(); }
        CGPStyleSheet* GetSeatStyleSheet(IGPWidgetSeat* seat) override;

    private:
        CQuiTable* m_owner;
    };

    ~CQuiTable() override = default;

    CLKLayoutTable* Table() const;
    // The table measures and arranges itself again.
    void Refresh();
    // A seat of the table is passed, or null; one of another table is the caller's error.
    IGPWidgetSeatImpl* OwnSeat(IGPWidgetSeat* seat) const;

    RefPtr<IQuiConfiger> m_table;
    TableLineRecords m_rows;
    TableLineRecords m_columns;
    CQuiTableImpl m_inner{this};
};
