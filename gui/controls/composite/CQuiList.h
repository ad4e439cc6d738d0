#pragma once

#include "QUI/IQuiList.h"
#include "gui/toolkit/bases/CQuiListBase.h"

class CTableRow;

// The "list" control over a list layout: its rows and cells are those of the list's
// content table.
class CQuiList final : public CQuiListBase
{
public:
    // The creator "CreateList": the first argument read as a bool wraps the content table in
    // a move dragger, the second makes it with user-value seats (false when absent).
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiList(CLKLayoutList* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiListImpl final : public CQuiListBaseInner<IQuiList>
    {
    public:
        explicit CQuiListImpl(CQuiList* outer) : CQuiListBaseInner(outer), m_owner(outer) {}

        using CQuiListBaseInner::InsertRow;

        IGPWidgetSeat* AppendRow() override;
        IGPWidgetSeat* InsertRow(int32_t index) override;
        // The list's own slots of the list base's operations answer as those do.
        void RemoveListRow(int32_t index) override { RemoveRow(index); }
        void RemoveAllRows() override;
        IQuiControl* GetListRowControl(int32_t index) override { return GetRowControl(index); }
        IQuiControl* GetListSeatControl(IGPWidgetSeat* seat) override { return GetSeatControl(seat); }
        bool SetListRowControl(int32_t index, IQuiControl* control) override
        {
            return SetRowControl(index, control);
        }
        void SetListSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override
        {
            SetSeatControl(seat, control);
        }
        void GetGriddingOwner(uintptr_t a, uintptr_t b, uintptr_t c) override;
        uint16_t SetListTableFlag(bool flag) override { return SetTableFlag(flag); }
        uint16_t SetTableFlag(bool flag) override;
        int32_t TieRow(int32_t index, IQuiControl* control) override;
        IQuiControl* GetListTiedControl(IGPWidgetSeat* seat) override { return GetTiedControl(seat); }
        IQuiControl* GetRowTiedControl(int32_t index) override;
        IGPWidgetSeat* GetRow(int32_t index) override;
        void GetRowBytes(int32_t index, uint8_t* first, uint8_t* second) override;
        void SetRowBytes(int32_t index, uint8_t first, uint8_t second) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        IQuiControl* GetCellControl(int32_t row, int32_t column) override;
        bool SetCellControl(int32_t row, int32_t column, IQuiControl* control) override;
        IGPWidgetSeat* GetCellSeat(int32_t row, int32_t column) override;
        CSeatsArrangeSetting* GetSecondArrangeSetting() override;
        void SetRowSource(IQuiRowSource* source) override;

    private:
        CQuiList* m_owner;
    };

    ~CQuiList() override = default;

    CQuiListImpl m_inner{this};
};
