#pragma once

#include "QUI/IQuiScrollFrame.h"
#include "gui/controls/scrolling/CQuiScrollBase.h"

class CLKLayoutScroll;
class CTableCell;

// The "scroll" control over a scroll layout: a scroller with bars and a corner arrow, whose
// parts get their controls on first request.
class CQuiScrollFrame final : public CQuiScrollBase
{
public:
    // The creator "CreateScrollFrame": step arrows on, the bar mode the first argument
    // gives (read as a decimal number: 0 the horizontal bar, 1 the vertical one, else both
    // and the corner arrow).
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiScrollFrame(CLKLayoutScroll* frame);

    IQuiControl* GetInner() override { return &m_inner; }
    bool IsProportional() override;
    void SetProportional(bool proportional) override;

private:
    class Impl final : public CQuiScrollBaseInner<IQuiScrollFrame>
    {
    public:
        explicit Impl(CQuiScrollFrame* outer) : CQuiScrollBaseInner(outer), m_owner(outer) {}

        // The control's properties, then "diagonal" (1 while the corner arrow shows) under the table's names.
        void SaveProperties(IBDPropBag* properties) override;

        IQuiControl* GetHorzScrollBar() override;
        IQuiControl* GetVertScrollBar() override;
        IQuiControl* GetDiagonalArrow() override;
        void SetBarCellsValue(uint8_t value) override;
        IQuiControl* GetScroller() override;
        IGPWidgetSeat* GetScrollerCell() override;
        IGPWidgetSeat* GetBarCell(bool horizontal) override;
        IGPWidgetSeat* GetCornerCell() override;
        IQuiControl* GetControl() override;
        void SetControl(IQuiControl* control) override;
        void ShowDiagonalArrow() override { ShowCorner(true); }
        void HideDiagonalArrow() override { ShowCorner(false); }
        bool IsDiagonalSplit() override;
        void SetDiagonalSplit(bool split) override;
        bool ReplaceWrapper(IQuiControl* newWrapper, IQuiControl* oldWrapper) override;
        bool ReplaceBarWrapper(bool row, IQuiControl* newWrapper, IQuiControl* oldWrapper) override;
        bool WrapBar(bool row, IQuiControl* wrapper) override;
        bool WrapScroller(IQuiControl* wrapper) override;

    private:
        CTableCell* Cell(int32_t row, int32_t column);
        void ShowCorner(bool show);

        CQuiScrollFrame* m_owner;
    };

    ~CQuiScrollFrame() override = default;

    void LinkScroller(IGPScroller* scroller, bool link) override;
    CLKLayoutScroll* Frame() const;

    Impl m_inner{this};
};
