#pragma once

#include "QUI/IQuiFore.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutFore;

// The "fore" control over a fore layout: its items are the layout's seats.
class CQuiFore final : public CQuiControlX
{
public:
    // The creator "CreateFore": a new fore layout, the control with its widget's one
    // reference.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed) as its public control: the layout then
    // owns the control, as a creator's widget does. Activities and windows make their top
    // control this way over their own fore layout.
    explicit CQuiFore(CLKLayoutFore* layout);

    IQuiControl* GetInner() override { return &m_inner; }

    // "fore", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiFore>
    {
    public:
        explicit Impl(CQuiFore* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPLayouterFore* GetLayouter() override;
        void SetLayouter(IGPLayouterFore* layouter) override;
        IGPWidgetSeat* AddItem(IQuiControl* control, int32_t userValue) override;
        void RemoveItem(IGPWidgetSeat* seat) override;
        void SetItemRect(IGPWidgetSeat* seat, int32_t x, int32_t y, int32_t width, int32_t height) override;
        void SetItemRectFrom(IGPWidgetSeat* seat, const CGPRect* rect) override;
        void ResetItemRect(IGPWidgetSeat* seat) override;
        void SetItemPosition(IGPWidgetSeat* seat, int32_t x, int32_t y) override;
        void ClearItemPosition(IGPWidgetSeat* seat) override;
        void SetItemAnchor(IGPWidgetSeat* seat, uint8_t anchor, bool fill) override;
        void ClearItemAnchor(IGPWidgetSeat* seat) override;
        bool IsItemTopGroup(IGPWidgetSeat* seat) override;
        void SetItemTopGroup(IGPWidgetSeat* seat, bool topGroup) override;
        bool IsItemExclusive(IGPWidgetSeat* seat) override;
        void SetItemExclusive(IGPWidgetSeat* seat, bool exclusive) override;
        bool IsItemMinimized(IGPWidgetSeat* seat) override;
        bool IsItemMaximized(IGPWidgetSeat* seat, uint8_t axis) override;
        bool IsItemShown(IGPWidgetSeat* seat) override;
        bool IsItemActive(IGPWidgetSeat* seat) override;
        void MinimizeItem(IGPWidgetSeat* seat) override;
        void UnminimizeItem(IGPWidgetSeat* seat) override;
        void MaximizeItem(IGPWidgetSeat* seat, uint8_t axis) override;
        void RestoreItem(IGPWidgetSeat* seat, uint8_t axis) override;
        void ShowItem(IGPWidgetSeat* seat, bool show) override;
        void ActivateItem(IGPWidgetSeat* seat, bool activate) override;
        IQuiControl* GetMinimizedBar() override;
        void SetMinimizedBar(IQuiControl* bar) override;
        IQuiControl* GetItemIcon(IGPWidgetSeat* seat) override;
        void SetItemIcon(IGPWidgetSeat* seat, IQuiControl* icon) override;
        IGPWidgetSeat* GetActiveItem() override;
        IGPWidgetSeat* FindItemByIcon(IQuiControl* icon) override;

    private:
        CQuiFore* m_owner;
    };

    ~CQuiFore() override = default;

    CLKLayoutFore* Fore() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
