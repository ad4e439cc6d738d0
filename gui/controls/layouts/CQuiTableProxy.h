#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/controls/layouts/CQuiTable.h"

class CLKLayoutTable;
class CTableRow;

// The table proxy: fills a table row by row. The table's "AddItem" makes a row the proxy's
// current row; each "additem" by name puts a control in the next cell of that row, the
// column counter going on from row to row (it is never reset). Holds the table layout and
// the current row with one reference each, so it may outlive the control; every other
// operation does nothing and answers 0, false, null or "". Count 1 when made.
class CQuiTable::CQuiTableProxy final : public CLQRefCountImpl<CQuiTableProxy, CLQObjectImpl<IQuiControl>>
{
public:
    explicit CQuiTableProxy(CLKLayoutTable* table);

    CLKLayoutTable* GetTable() const { return m_table.Get(); }
    // Holds the row, letting the previous one go.
    void SetCurrentRow(CTableRow* row);

    // IQXVObject
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* object,
             uintptr_t word) override;
    // True for "qui_table_proxy", whatever its letter case.
    bool IsKindOf(const char* kind) override;

    // IQuiBase
    void AddEventHandler(IQuiControlEvent*, uintptr_t, int8_t, bool) override {}
    void RemoveEventHandler(IQuiControlEvent*) override {}
    void RaiseEvent(IBDPropBag*) override {}
    IQXVGui* GetGui() override { return nullptr; }
    IGPWindow* GetGPWindow() override { return nullptr; }
    int32_t GetID() override { return 0; }
    void SetID(int32_t) override {}
    const char* GetName() override { return ""; }
    void SetName(const char*) override {}
    void GetValue(IBDValue*) override {}
    void SetValue(IBDValue*) override {}
    void SetDefaultContent() override {}
    IQXVObject* ReservedD() override { return nullptr; }
    IBDPropBag* GetUserBag(bool) override { return nullptr; }
    IQXVObject* FindWidgetAt(const CGPPoint*, uintptr_t, uintptr_t) override { return nullptr; }
    IQuiControl* FindControlAt(const CGPPoint*, uintptr_t) override { return nullptr; }
    IQuiControl* FindControlByPath(const char*, bool) override { return nullptr; }
    IQuiControl* FindControl(const char*, const char*, bool) override { return nullptr; }
    IQuiControl* FindControlById(int32_t, uint32_t) override { return nullptr; }
    bool TestWidget(uint32_t) override { return false; }
    IQuiControl* GetParent() override { return nullptr; }
    IQXVObject* GetWindow() override { return nullptr; }

    // IQuiControl
    using IQuiControl::Clone;
    using IQuiControl::CreateChildIterator;
    IGPWidgetSeat* GetSeat() override { return nullptr; }
    IQuiControlEvent* GetEventHandler(uintptr_t*) override { return nullptr; }
    bool GetPassEventsToParent() override { return false; }
    void SetPassEventsToParent(bool) override {}
    bool GetMark() override { return false; }
    void SetMark(bool) override {}
    bool GetStateFlag() override { return true; }
    void SetStateFlag(bool) override {}
    void PassOption(uintptr_t) override {}
    IQuiControlIterator* CreateChildIterator(uint32_t) override { return nullptr; }
    IGPWidgetSeat* AddChild(IQuiControl*, bool) override { return nullptr; }
    IGPWidgetSeat* InsertChild(IGPWidgetSeat*, IQuiControl*, bool) override { return nullptr; }
    void RemoveSeat(IGPWidgetSeat*) override {}
    int32_t AddChildCopy(uintptr_t, IQuiControl*) override { return 0; }
    void MergeChildren(IQuiControl*, bool) override {}
    IQuiControl* Clone() override { return nullptr; }
    IQuiControl* GetChildByName(const char*) override { return nullptr; }
    IQuiControl* GetChildById(int32_t) override { return nullptr; }
    IGPWidgetSeat* FindSeatOfKind(int32_t) override { return nullptr; }
    bool IsLayoutFlagged() override { return false; }
    void ClearItems() override {}
    void PropagateToChildren(bool) override {}
    void PassToSeats(uintptr_t) override {}

private:
    friend class CLQRefCountImpl<CQuiTableProxy, CLQObjectImpl<IQuiControl>>;
    ~CQuiTableProxy();

    // "additem": see the class comment.
    int AddCell(IBDValueList* arguments);

    int m_count = 1;
    RefPtr<CLKLayoutTable> m_table;
    RefPtr<CTableRow> m_row;
    int32_t m_column = 0;
};
