#pragma once

#include <new>

#include "QUI/IQuiCombo.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CQuiPopupper;
class CLWBackground;

// The "combo" control over a combo widget whose drop button holds the combo's own
// popupper: a list in a background in a border, placed below the combo and at least as
// wide. The popupper names the combo (anchor and width) without a reference, so all go with
// the widget, an open popup closed first.
class CQuiCombo final : public CQuiControlX
{
public:
    // The creator "CreateCombo" over the engine: the first argument read as a bool (false
    // when absent) is the popupper's sash mode.
    template <typename Engine> static IQuiControl* CreateOver(IBDValueList* arguments)
    {
        auto text = RefPtr<CLQStatic<Engine>>::Adopt(new (std::nothrow) CLQStatic<Engine>(0, nullptr, 1));
        return text ? CreateAround(text.Get(), arguments) : nullptr;
    }
    // The combo with the text part (borrowed); null when something could not be made.
    static IQuiControl* CreateAround(IGPWidgetImpl* textPart, IBDValueList* arguments);

    explicit CQuiCombo(CLQCombo* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiComboImpl final : public CQuiControlXInner<IQuiCombo>
    {
    public:
        explicit CQuiComboImpl(CQuiCombo* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* GetTextSeat() override;
        IQuiControl* GetTextControl() override;
        void SetTextControl(IQuiControl* control) override;
        IGPWidgetSeat* GetButtonSeat() override;
        IQuiControl* GetButtonContentControl() override;
        void SetButtonContentControl(IQuiControl* control) override;
        IQuiControl* GetListControl() override;
        IQuiControl* GetBorderControl() override;
        IQuiControl* GetBackgroundControl() override;
        void SetListControl(IQuiControl* control) override;
        IQuiControl* GetDropdownControl() override;
        bool ClosePopup() override;

    private:
        CQuiCombo* m_owner;
    };

    ~CQuiCombo() override = default;

    // Gives the drop button a new popupper of the mode anchored at the combo; false when
    // memory runs out.
    bool MakePopupper(bool sashMode);

    CLQCombo* Combo() { return dynamic_cast<CLQCombo*>(GetWidget()); }
    CLQPopup* DropButton();
    // The drop button's popupper when the toolkit made it; null otherwise.
    CQuiPopupper* Popupper();
    // The body the popupper was made with while no other was set; null otherwise.
    IGPWidgetImpl* PopupBody();
    CLWBackground* PopupBackground();

    CQuiComboImpl m_inner{this};
};
