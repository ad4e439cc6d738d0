#pragma once

#include "QUI/IQuiFold.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/fold/CLWFold.h"

// The "fold" control over a fold widget, made without folds.
class CQuiFold final : public CQuiControlY
{
public:
    // The creator "CreateFold"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing fold widget (borrowed), which then owns it.
    explicit CQuiFold(CLWFold* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    // note [folded]: the folded flag of a fold is its marker-hidden flag, the one that keeps
    // the fold's widget from being measured; whether the range is open stays the seat's
    // expanded bit, which the fold's anchoret toggles.
    class Impl final : public CQuiControlYInner<IQuiFold>
    {
    public:
        explicit Impl(CQuiFold* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddFold(uint8_t axis, uint32_t start, uint32_t length, IQuiControl* control,
                               int32_t flag) override;
        void RemoveFold(IGPWidgetSeat* fold) override;
        uint8_t GetUnit() override;
        void SetUnit(uint8_t unit) override;
        bool IsFolded(IGPWidgetSeat* fold) override;
        void SetFolded(IGPWidgetSeat* fold, bool folded) override;

    private:
        CQuiFold* m_owner;
    };

    ~CQuiFold() override = default;

    CLWFold* Fold() { return dynamic_cast<CLWFold*>(GetWidget()); }

    Impl m_inner{this};
};
