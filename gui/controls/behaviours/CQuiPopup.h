#pragma once

#include "QUI/IQuiPopup.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "popup" control over a popup widget that opens a popupper the application supplies
// (held with a reference): any implementation of the interface, the toolkit's own class and
// the classes applications derive from it among them.
class CQuiPopup final : public CQuiControlY
{
public:
    // The creator "CreatePopup": a popup widget without popupper; the arguments are ignored.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing popup widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiPopup(CLQPopup* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiPopup>
    {
    public:
        explicit Impl(CQuiPopup* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiPopupper* GetPopupper() override;
        void SetPopupper(IQuiPopupper* popupper) override;
        int32_t GetPopupValue() override;
        void SetPopupValue(int32_t value) override;
        bool GetOpenCheck() override;
        void SetOpenCheck(bool check) override;
        bool IsOpenOnHover() override;
        void SetOpenOnHover(bool open) override;
        bool ClosePopup() override;

    private:
        CQuiPopup* m_owner;
    };

    ~CQuiPopup() override = default;

    CLQPopup* Popup() { return dynamic_cast<CLQPopup*>(GetWidget()); }
    IQuiPopupper* Popupper();

    Impl m_inner{this};
};
