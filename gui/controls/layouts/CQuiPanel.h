#pragma once

#include "QUI/IQuiPanel.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutPanel;
class IGPWidgetSeatImpl;

// The "panel" control over a panel layout: children at rectangles of their own.
class CQuiPanel final : public CQuiControlX
{
public:
    // The creator "CreatePanel"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiPanel(CLKLayoutPanel* panel);

    IQuiControl* GetInner() override { return &m_inner; }
    // Every child seat goes.
    void OnClearItems() override;

    // "panel", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

    // The child seat of this panel whose address the number holds; null for any other
    // number, which is never read as an address.
    IGPWidgetSeat* ChildSeatOfNumber(uint64_t number) const;

private:
    class Impl final : public CQuiControlXInner<IQuiPanel>
    {
    public:
        explicit Impl(CQuiPanel* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPLayouterPanel* GetLayouter() override;
        void SetLayouter(IGPLayouterPanel* layouter) override;
        IGPWidgetSeat* AddControl(IQuiControl* control, bool userValue) override;
        void RemoveControl(IGPWidgetSeat* seat) override;
        void AddControlStretch(IGPWidgetSeat* seat, uint8_t ruleType, uint16_t value) override;
        bool GetControlRect(IGPWidgetSeat* seat, CGPRect* rect) override;
        void SetControlRectLTRB(IGPWidgetSeat* seat, int32_t left, int32_t top, int32_t right,
                                int32_t bottom) override;
        void SetControlRect(IGPWidgetSeat* seat, const CGPRect* rect) override;

    private:
        IGPWidgetSeatImpl* OwnSeat(IGPWidgetSeat* seat);

        CQuiPanel* m_owner;
    };

    ~CQuiPanel() override = default;

    CLKLayoutPanel* Panel() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
