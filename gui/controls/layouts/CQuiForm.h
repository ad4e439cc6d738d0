/*
 * Declares the form control in two parts: the outer object handles attachment and calls by name,
 * and the nested Impl carries the IQuiForm interface that GetInner hands out. Impl holds no form
 * state; it goes back through its owner to the attached layout for each value. The outer object
 * holds only a reference to its kind table and the Impl itself, so both parts live and die
 * together.
 */
#pragma once

#include "QUI/IQuiForm.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutForm;

// The "form" control over a form layout: rows are the layout's seats, cells the seats
// each row holds.
class CQuiForm final : public CQuiControlX
{
public:
    // The creator "CreateForm": a new empty form layout with gap 0.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiForm(CLKLayoutForm* form);

    IQuiControl* GetInner() override { return &m_inner; }

    // "form", then the control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    // A name that the "form" table lacks goes on to the control table, so a form also answers to
    // the methods common to controls.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiForm>
    {
    public:
        explicit Impl(CQuiForm* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        // The control's properties, then "row_interval" under the table's names.
        void SaveProperties(IBDPropBag* properties) override;

        IGPLayouterForm* GetLayouter() override;
        void SetLayouter(IGPLayouterForm* layouter) override;
        int16_t GetRowInterval() override;
        void SetRowInterval(int16_t interval) override;
        bool IsAutoSize() override;
        void SetAutoSize(bool autoSize) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        IGPWidgetSeat* AddRow(IQuiControl* control, int32_t userValue) override;
        IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override;
        void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        void TieControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) override;
        int16_t GetRowGap(IGPWidgetSeat* row) override;
        void SetRowGap(IGPWidgetSeat* row, int16_t gap) override;
        void SetRowInsets(IGPWidgetSeat* row, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                          bool outside) override;
        void SetRowInsetsHV(IGPWidgetSeat* row, uint8_t horizontal, uint8_t vertical, bool outside) override;
        // Forwards to IsAutoSize, so both pairs of auto-size methods read and write the one
        // setting and cannot drift apart.
        bool IsAutoSizeAgain() override { return IsAutoSize(); }
        void SetAutoSizeAgain(bool autoSize) override { SetAutoSize(autoSize); }
        CGPStyleSheet* GetRowStyleSheet(IGPWidgetSeat* row) override;
        CSeatsArrangeSetting* GetRowCellsSetting(IGPWidgetSeat* row) override;
        IGPWidgetSeat* AddCell(IGPWidgetSeat* row, IQuiControl* control, int32_t userValue) override;
        // Row seats and cell seats go through the same code: the cell methods here and below only
        // forward to their seat versions, so a change to those affects both.
        IQuiControl* GetCellControl(IGPWidgetSeat* seat) override { return GetSeatControl(seat); }
        void SetCellControl(IGPWidgetSeat* seat, IQuiControl* control) override
        {
            SetSeatControl(seat, control);
        }
        void TieCellControl(IGPWidgetSeat* seat, IQuiControl* control) override { TieControl(seat, control); }
        IQuiControl* GetCellTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) override
        {
            return GetTiedControl(seat, isTieSeat);
        }

    private:
        // Not owned. Impl is a member of the control it points to, so the pointer stays valid for
        // Impl's whole life.
        CQuiForm* m_owner;
    };

    // Private, so code outside the class cannot delete a form control directly or make one as a
    // local variable.
    ~CQuiForm() override = default;

    CLKLayoutForm* Form() const;

    RefPtr<IQuiConfiger> m_kindTable;
    // Built before the constructor body calls AttachWidget, so Impl's constructor may store the
    // pointer but cannot reach the layout yet.
    Impl m_inner{this};
};
