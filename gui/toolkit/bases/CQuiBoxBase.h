/*
 * Splits a box control into two objects: an outer one that holds the state and does the work, and
 * an inner one that implements the public interface by passing calls to the outer. Both work on
 * the same box layout, which the outer looks up from its widget for each call. Calls by name enter
 * the outer directly and go through the shared table, whereas saving starts in the inner, which
 * writes the control's properties before the box's own. A new interface method therefore needs a
 * body in the outer and a forwarder in the inner.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChoosers.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"

class CLKLayoutBox;

// The outer base of the box kinds: the bodies of IQuiBoxBase over the control's box
// layout, the "qboxbase@" table and the chooser. Every body does nothing (null, 0) when
// the control's widget is no box.
class CQuiBoxBase : public CQuiControlX
{
public:
    CQuiBoxBase();

    // Makes a single-selection chooser when none is held; null only if that allocation fails. The
    // pointer is the one in the slot, with no count added for the caller.
    CQuiSelectionChooser* GetChooser();
    // Replaces the held chooser, and null empties the slot. The answer is 0 in each case, so it
    // tells nothing about whether a box took the chooser.
    int32_t SetChooser(CQuiSelectionChooser* chooser);
    IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue);
    IGPWidgetSeat* AddItemFront(IQuiControl* control, bool userValue);
    // Null when there is no box or when after is a seat of something else.
    IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue);
    IQXVObject* ReplaceSeatControl(IGPWidgetSeat* seat, IQuiControl* control);
    // Answers 1 when the tie was recorded, and 0 for a seat of another box, a control without a
    // widget or a missing registry.
    int32_t TieSeat(IGPWidgetSeat* seat, IQuiControl* control);
    IQuiControl* GetTiedControl(IGPWidgetSeat* seat, bool isTieSeat);
    IGPWidgetSeat* GetSeatAt(int32_t index);
    void RemoveItemSeat(IGPWidgetSeat* seat);
    void RemoveAllItems();
    uint8_t GetDirection();
    void SetDirection(uint8_t direction);
    CSeatsArrangeSetting* GetArrangeSetting();
    // A 0 can also mean that the widget is no box.
    int8_t GetItemPercent(bool horizontal);
    void SetItemPercent(bool horizontal, uint8_t value);
    // Both ends are included; null first starts at the front and null last runs to the end.
    void SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last);
    void SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last);

    // "qboxbase@", then the shared table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiBoxBase() override;

    // The chooser handed to the box goes back before the control does.
    void OnDestroyNow() override;

    // Null when the control has no widget or its widget is of another kind, so test it before use.
    CLKLayoutBox* Box() const;

private:
    // Held from construction until destruction, so the raw pointer given to the calls by name
    // stays valid during them.
    RefPtr<IQuiConfiger> m_table;
    // Empty until GetChooser or SetChooser fills it. The widget chooser handed to the box is a
    // member of the toolkit's chooser object, so this reference also keeps that member alive.
    RefPtr<CQuiSelectionChooser> m_chooser;
};

// The inner object of a box kind; Interface derives from IQuiBoxBase.
template <typename Interface> class CQuiBoxBaseInner : public CQuiControlXInner<Interface>
{
public:
    // The same outer is given to the base and kept again under its box type, so the forwarders
    // need no cast.
    explicit CQuiBoxBaseInner(CQuiBoxBase* outer) : CQuiControlXInner<Interface>(outer), m_box(outer) {}

    CQuiSelectionChooser* GetChooser() override { return m_box->GetChooser(); }
    int32_t SetChooser(CQuiSelectionChooser* chooser) override { return m_box->SetChooser(chooser); }
    IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) override
    {
        return m_box->AddItem(control, userValue);
    }
    IGPWidgetSeat* AddItemFront(IQuiControl* control, bool userValue) override
    {
        return m_box->AddItemFront(control, userValue);
    }
    IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) override
    {
        return m_box->InsertItem(after, control, userValue);
    }
    // Answered from the seat alone, without going through the outer, so it does not check that the
    // seat belongs to this box.
    IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override { return SeatControlOf(seat); }
    IQXVObject* ReplaceSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override
    {
        return m_box->ReplaceSeatControl(seat, control);
    }
    int32_t TieSeat(IGPWidgetSeat* seat, IQuiControl* control) override
    {
        return m_box->TieSeat(seat, control);
    }
    IQuiControl* GetTiedControl(IGPWidgetSeat* seat, bool isTieSeat) override
    {
        return m_box->GetTiedControl(seat, isTieSeat);
    }
    IGPWidgetSeat* GetSeatAt(int32_t index) override { return m_box->GetSeatAt(index); }
    void RemoveItemSeat(IGPWidgetSeat* seat) override { m_box->RemoveItemSeat(seat); }
    void RemoveAllItems() override { m_box->RemoveAllItems(); }
    uint8_t GetDirection() override { return m_box->GetDirection(); }
    void SetDirection(uint8_t direction) override { m_box->SetDirection(direction); }
    CSeatsArrangeSetting* GetArrangeSetting() override { return m_box->GetArrangeSetting(); }
    int8_t GetItemPercent(bool horizontal) override { return m_box->GetItemPercent(horizontal); }
    void SetItemPercent(bool horizontal, uint8_t value) override { m_box->SetItemPercent(horizontal, value); }
    void SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) override
    {
        m_box->SetShowModeRange(mode, first, last);
    }
    void SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last) override
    {
        m_box->SetShowModeRangeByIndex(mode, first, last);
    }

    // The control's properties, then the base table's (BaseTables.h).
    void SaveProperties(IBDPropBag* properties) override
    {
        CQuiControlXInner<Interface>::SaveProperties(properties);
        SaveBoxBaseProperties(this, properties);
    }

protected:
    ~CQuiBoxBaseInner() = default;

private:
    // A plain pointer that holds no count: the outer must live at least as long as the calls made
    // here.
    CQuiBoxBase* m_box;
};
