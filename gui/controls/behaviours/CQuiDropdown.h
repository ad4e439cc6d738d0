#pragma once

#include "QUI/IQuiDropdown.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CQuiPopupper;

// The "dropdown" control over a popup widget whose popupper belongs to it: the popupper
// points back at the widget without a reference, so both go when the widget goes (an open
// popup closes first).
class CQuiDropdown final : public CQuiControlY
{
public:
    // The creator "CreateDropdown": the first argument read as a bool is the popupper's
    // sash mode (false when absent).
    static IQuiControl* Create(IBDValueList* arguments);
    // A popup widget (one reference) with a new popupper of the mode anchored at it, side
    // 6; null when memory runs out.
    static CLQPopup* NewDropdownWidget(bool sashMode);

    // Attaches the control to an existing dropdown widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiDropdown(CLQPopup* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiDropdown>
    {
    public:
        explicit Impl(CQuiDropdown* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiPopupper* GetPopupper() override;
        IGPPopupSetting* GetPopupSetting() override;
        IQuiArrangeSetting* GetArrangeSetting() override;
        bool IsOpenOnHover() override;
        void SetOpenOnHover(bool open) override;
        bool IsExtendRB() override;
        void SetExtendRB(bool extend) override;
        IQuiControl* GetBodyControl() override;
        void SetBodyControl(IQuiControl* body) override;
        bool IsDocking() override;
        void SetDocking(bool docking) override;
        bool ClosePopup() override;

    private:
        CQuiDropdown* m_owner;
    };

    ~CQuiDropdown() override = default;

    CLQPopup* Popup() { return dynamic_cast<CLQPopup*>(GetWidget()); }
    // The widget's popupper when the toolkit made it, else null.
    CQuiPopupper* Popupper();

    Impl m_inner{this};
};
