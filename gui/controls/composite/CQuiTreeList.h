/*
 * Splits the tree list into an outer control and a nested object that carries the public
 * interface. GetInner hands out that nested object, which is a member of the outer one, so both
 * live and die together. Calls on the interface go back through m_owner to the outer object, which
 * finds the content table and turns row handles into row seats.
 */
#pragma once

#include "QUI/IQuiTreeList.h"
#include "gui/toolkit/bases/CQuiListBase.h"

// Only pointers to these are used here, so the table layout's headers are left to the source file.
class CLKSubTable;
class CTableRow;

// The "treelist" control over a list layout whose content table's rows hold child tables
// of further rows.
class CQuiTreeList final : public CQuiListBase
{
public:
    // The creator "CreateTreeList": the arguments as the list's.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiTreeList(CLKLayoutList* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    // The using lines are needed because an override declared here hides the base's overloads of
    // the same name. Without them, calls made through this class would find only the forms that
    // take row handles.
    class CQuiTreeListImpl final : public CQuiListBaseInner<IQuiTreeList>
    {
    public:
        // The base gets the outer object too, but m_owner keeps its full type, so RowOf and
        // HoldingTable can be reached without a cast.
        explicit CQuiTreeListImpl(CQuiTreeList* outer) : CQuiListBaseInner(outer), m_owner(outer) {}

        using CQuiListBaseInner::AddRow;
        using CQuiListBaseInner::GetRowControl;
        using CQuiListBaseInner::GetTiedControl;
        using CQuiListBaseInner::InsertRow;
        using CQuiListBaseInner::RemoveRow;
        using CQuiListBaseInner::SetRowControl;

        uint8_t GetGap() override;
        void SetGap(uint8_t gap) override;
        uint8_t GetIndent() override;
        void SetIndent(uint8_t indent) override;
        // Child margins are signed, from -128 to 127, unlike gaps and indents, which run from 0 to
        // 255.
        void SetRowChildMargins(IGPWidgetSeat* row, int8_t left, int8_t top, int8_t right,
                                int8_t bottom) override;
        void SetRowChildMarginsHV(IGPWidgetSeat* row, int8_t horizontal, int8_t vertical) override;
        uint8_t GetRowIndent(IGPWidgetSeat* row) override;
        void SetRowIndent(IGPWidgetSeat* row, uint8_t indent) override;
        bool GetRowIndentChildren(IGPWidgetSeat* row) override;
        void SetRowIndentChildren(IGPWidgetSeat* row, bool indent) override;
        bool GetRowKeepIndent(IGPWidgetSeat* row) override;
        void SetRowKeepIndent(IGPWidgetSeat* row, bool keep) override;
        uint8_t GetRowGap(IGPWidgetSeat* row) override;
        void SetRowGap(IGPWidgetSeat* row, uint8_t gap) override;
        CSeatsArrangeSetting* GetRowArrangeSetting(IGPWidgetSeat* row) override;
        IGPWidgetSeat* AddRow(IGPWidgetSeat* parent) override;
        // The reference comes before the parent and both have the same type, so swapped arguments
        // still compile. The single argument of AddRow is the parent.
        IGPWidgetSeat* InsertRow(IGPWidgetSeat* reference, IGPWidgetSeat* parent) override;
        void RemoveRow(IGPWidgetSeat* row) override;
        IQuiControl* GetRowControl(IGPWidgetSeat* row) override;
        void SetRowControl(IGPWidgetSeat* row, IQuiControl* control) override;
        IQuiControl* GetItemControl(IGPWidgetSeat* seat) override;
        void SetItemControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        int32_t TieSeat(IGPWidgetSeat* seat, IQuiControl* control) override;
        IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t index) override;
        void GetRowExtra(IGPWidgetSeat* row, uint8_t* first, uint8_t* second) override;
        void SetRowExtra(IGPWidgetSeat* row, uint8_t first, uint8_t second) override;
        bool IsRowExpanded(IGPWidgetSeat* row) override;
        void SetRowExpanded(IGPWidgetSeat* row, bool expanded) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        IQuiControl* GetCellControl(IGPWidgetSeat* row, int32_t column) override;
        void SetCellControl(IGPWidgetSeat* row, int32_t column, IQuiControl* control) override;
        IGPWidgetSeat* GetCell(IGPWidgetSeat* row, int32_t column) override;
        IGPWidgetSeat* AddRowRange(IGPWidgetSeat* row, int32_t firstColumn, int32_t lastColumn,
                                   bool userValue) override;
        CSeatsArrangeSetting* GetSecondArrangeSetting() override;
        void SetTableClassFlag(bool flag) override;

    private:
        // Not owned. It stays valid because the outer object contains this one.
        CQuiTreeList* m_owner;
    };

    // Private, so outside code can neither delete a tree list directly nor make one on the stack.
    ~CQuiTreeList() override = default;

    // The row seat behind a row handle; null for null or another kind of seat. A row of
    // another list is the caller's error.
    CTableRow* RowOf(IGPWidgetSeat* row) const;
    // The table a row's line stands in (the one holding the row); null for a null row.
    static CLKSubTable* HoldingTable(CTableRow* row);

    // Members are built before the constructor's body runs, so the interface exists by the time
    // the widget is attached.
    CQuiTreeListImpl m_inner{this};
};
