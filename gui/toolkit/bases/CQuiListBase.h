#pragma once

#include <cstdint>

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiListBase.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"

class CLKLayoutList;
class CLKLayoutTable;

// The outer base of the list kinds: the bodies of IQuiListBase over the control's list
// layout, whose rows are those of its content table (the list's body), and the chooser made
// with the control. Calls by name go to the shared table. Every body does nothing (null, 0,
// false) when the control's widget is no list or the list has no content table.
class CQuiListBase : public CQuiControlX
{
public:
    CQuiListBase();

    IGPWidgetSeat* GetFirstSeat();
    IGPWidgetSeat* GetBodySeat(bool create);
    IQXVObject* GetRowArray();
    IGPWidgetSeat* AddRow(IQuiControl* control);
    IGPWidgetSeat* InsertRow(int32_t index, IQuiControl* control);
    int32_t RemoveRow(int32_t index);
    IQuiControl* GetLastRowControl();
    bool SetLastRowControl(IQuiControl* control);
    IGPWidgetSeat* GetRowSeat(int32_t index);
    IQuiControl* GetRowControl(int32_t index);
    bool SetRowControl(int32_t index, IQuiControl* control);
    IQuiControl* GetColumnControl(int32_t index);
    bool SetColumnControl(int32_t index, IQuiControl* control);
    int32_t SetTableMode(uint8_t value);
    int32_t PlaceControl(int32_t index, bool inBox, IQuiControl* control);
    IQuiControl* GetNextControl(IGPWidgetSeat* seat, bool inBox);
    IQuiControl* GetControlAt(int32_t index, bool inBox);
    IGPWidgetSeat* GetColumnSeat(int32_t index);
    void GetColumnOptions(int32_t index, uint8_t* left, uint8_t* right);
    void SetColumnOptions(int32_t index, uint8_t left, uint8_t right);
    bool GetTableFlag();
    uint16_t SetTableFlag(bool flag);
    int32_t TieFirstSeat(IQuiControl* control);
    IQuiControl* GetTiedControl(IGPWidgetSeat* seat);
    IQuiControl* GetFirstTiedControl();
    IQuiControl* GetBodyControl();
    bool SetBodyControl(IQuiControl* control);
    CQuiSelectionChooser* GetChooser() { return m_chooser.Get(); }
    int32_t SetChooser(CQuiSelectionChooser* chooser);
    bool QuerySeat(IGPWidgetSeat* node);
    CSeatsArrangeSetting* GetTableArrangeSetting();
    CGPStyleSheet* GetSeatStyleSheet(IGPWidgetSeat* seat);

protected:
    ~CQuiListBase() override;

    // The chooser handed to the list goes back before the control does.
    void OnDestroyNow() override;

    CLKLayoutList* List() const;
    CLKLayoutTable* Table() const;
    // Ties the control's widget to the seat; answers 1 when tied, else 0 (also for the list
    // or one of its ancestors).
    int32_t TieToSeat(IGPWidgetSeatImpl* seat, IQuiControl* control);

private:
    // The control's widget, unless it is null or would end up inside itself.
    IGPWidgetImpl* RowWidgetOf(IQuiControl* control) const;
    // The row seat of the table at the index, without making it; null for anything else.
    IGPWidgetSeatImpl* OwnRowSeat(IGPWidgetSeat* seat) const;
    // Seats the widget in the row; false without the row.
    bool SeatInRow(int32_t row, IGPWidgetImpl* widget);
    // The content table lets the chooser's widget chooser go when it holds it; false when
    // it did not.
    bool TakeChooserBack();

    RefPtr<CQuiSelectionChooser> m_chooser;
};

// The inner object of a list kind; Interface derives from IQuiListBase.
template <typename Interface> class CQuiListBaseInner : public CQuiControlXInner<Interface>
{
public:
    explicit CQuiListBaseInner(CQuiListBase* outer) : CQuiControlXInner<Interface>(outer), m_list(outer) {}

    IGPWidgetSeat* GetFirstSeat() override { return m_list->GetFirstSeat(); }
    IGPWidgetSeat* GetBodySeat(bool create) override { return m_list->GetBodySeat(create); }
    IQXVObject* GetRowArray() override { return m_list->GetRowArray(); }
    IGPWidgetSeat* AddRow(IQuiControl* control) override { return m_list->AddRow(control); }
    IGPWidgetSeat* InsertRow(int32_t index, IQuiControl* control) override
    {
        return m_list->InsertRow(index, control);
    }
    int32_t RemoveRow(int32_t index) override { return m_list->RemoveRow(index); }
    IQuiControl* GetLastRowControl() override { return m_list->GetLastRowControl(); }
    bool SetLastRowControl(IQuiControl* control) override { return m_list->SetLastRowControl(control); }
    IGPWidgetSeat* GetRowSeat(int32_t index) override { return m_list->GetRowSeat(index); }
    IQuiControl* GetRowControl(int32_t index) override { return m_list->GetRowControl(index); }
    bool SetRowControl(int32_t index, IQuiControl* control) override
    {
        return m_list->SetRowControl(index, control);
    }
    IQuiControl* GetColumnControl(int32_t index) override { return m_list->GetColumnControl(index); }
    bool SetColumnControl(int32_t index, IQuiControl* control) override
    {
        return m_list->SetColumnControl(index, control);
    }
    int32_t SetTableMode(uint8_t value) override { return m_list->SetTableMode(value); }
    int32_t PlaceControl(int32_t index, bool inBox, IQuiControl* control) override
    {
        return m_list->PlaceControl(index, inBox, control);
    }
    IQuiControl* GetNextControl(IGPWidgetSeat* seat, bool inBox) override
    {
        return m_list->GetNextControl(seat, inBox);
    }
    IQuiControl* GetControlAt(int32_t index, bool inBox) override
    {
        return m_list->GetControlAt(index, inBox);
    }
    IGPWidgetSeat* GetColumnSeat(int32_t index) override { return m_list->GetColumnSeat(index); }
    void GetColumnOptions(int32_t index, uint8_t* left, uint8_t* right) override
    {
        m_list->GetColumnOptions(index, left, right);
    }
    void SetColumnOptions(int32_t index, uint8_t left, uint8_t right) override
    {
        m_list->SetColumnOptions(index, left, right);
    }
    bool GetTableFlag() override { return m_list->GetTableFlag(); }
    uint16_t SetTableFlag(bool flag) override { return m_list->SetTableFlag(flag); }
    int32_t TieFirstSeat(IQuiControl* control) override { return m_list->TieFirstSeat(control); }
    IQuiControl* GetTiedControl(IGPWidgetSeat* seat) override { return m_list->GetTiedControl(seat); }
    IQuiControl* GetFirstTiedControl() override { return m_list->GetFirstTiedControl(); }
    IQuiControl* GetBodyControl() override { return m_list->GetBodyControl(); }
    bool SetBodyControl(IQuiControl* control) override { return m_list->SetBodyControl(control); }
    CQuiSelectionChooser* GetChooser() override { return m_list->GetChooser(); }
    int32_t SetChooser(CQuiSelectionChooser* chooser) override { return m_list->SetChooser(chooser); }
    bool QuerySeat(IGPWidgetSeat* node) override { return m_list->QuerySeat(node); }
    IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override { return SeatControlOf(seat); }
    void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override { SeatSetControl(seat, control); }
    CSeatsArrangeSetting* GetTableArrangeSetting() override { return m_list->GetTableArrangeSetting(); }
    CGPStyleSheet* GetSeatStyleSheet(IGPWidgetSeat* seat) override { return m_list->GetSeatStyleSheet(seat); }

protected:
    ~CQuiListBaseInner() = default;

private:
    CQuiListBase* m_list;
};
