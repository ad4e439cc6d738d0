#pragma once

#include <cstdint>

#include "QUI/IQuiToolbar.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CQuiPopupperToolbar;

// The "toolbar" control over a toolbar widget. The overflow button holds the toolbar
// popupper the creator made; the popupper names the toolbar and the button without a
// reference, so all go with the widget.
class CQuiToolbar final : public CQuiControlX
{
public:
    // The creator "CreateToolbar": the first argument read as a bool (false when absent)
    // is the overflow popupper's sash mode.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiToolbar(CLQToolbar* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    // Every tool goes, and the toolbar asks for arrangement.
    void OnClearItems() override;

private:
    class CQuiToolbarImpl final : public CQuiControlXInner<IQuiToolbar>
    {
    public:
        explicit CQuiToolbarImpl(CQuiToolbar* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) override;
        IGPWidgetSeat* GetItemSeat(int32_t index) override;
        void RemoveItem(IGPWidgetSeat* seat) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        int16_t GetSpacing() override;
        void SetSpacing(int16_t spacing) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        IGPWidgetSeat* GetOverflowSeat() override;
        IQuiControl* GetOverflowControl() override;
        void SetOverflowContent(IQuiControl* content) override;
        void SetShowModeRange(int32_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) override;
        void SetShowModeRangeByIndex(int32_t mode, int32_t first, int32_t last) override;

    private:
        CQuiToolbar* m_owner;
    };

    ~CQuiToolbar() override = default;

    CLQToolbar* Toolbar() { return dynamic_cast<CLQToolbar*>(GetWidget()); }
    // The overflow button's popupper when the toolkit made it; null otherwise.
    CQuiPopupperToolbar* OverflowPopupper();
    // The seat as one of the toolbar's tool seats; null for null or a stranger.
    IGPWidgetSeatImpl* OwnToolSeat(IGPWidgetSeat* seat);

    CQuiToolbarImpl m_inner{this};
};
