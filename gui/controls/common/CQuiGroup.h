#pragma once

#include "QUI/IQuiGroup.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutGroup;

// The "group" control over a group layout, whose own chooser keeps the current item.
class CQuiGroup final : public CQuiControlX
{
public:
    // The creator "CreateGroup": a true first argument makes a group for multiple selection.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiGroup(CLKLayoutGroup* group);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiGroup>
    {
    public:
        explicit Impl(CQuiGroup* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddItem(IQuiControl* control, bool selectable) override;
        IGPWidgetSeat* InsertItem(IGPWidgetSeat* before, IQuiControl* control, bool selectable) override;
        void SetItemControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        void RemoveItem(IGPWidgetSeat* seat) override;
        bool TieSeat(IGPWidgetSeat* seat, IQuiControl* control) override;
        IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) override;
        IQXVObject* GetNothing() override { return nullptr; }
        void SelectItem(IGPWidgetSeat* seat) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        int16_t GetSpacing() override;
        void SetSpacing(int16_t spacing) override;
        bool IsAutoSize() override;
        void SetAutoSize(bool autoSize) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsOverflowing() override;
        IQuiControlIterator* CreateItemIterator(int32_t flag, int32_t reserved) override;

    private:
        CQuiGroup* m_owner;
    };

    ~CQuiGroup() override = default;

    CLKLayoutGroup* Group() const;

    Impl m_inner{this};
};
