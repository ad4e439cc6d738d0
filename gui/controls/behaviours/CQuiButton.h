#pragma once

#include "QUI/IQuiButton.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The flag operations of IQuiButton over the outer object's button widget; shared by the
// "button" and "action_button" inner objects.
template <typename Interface> class CQuiButtonInner : public CQuiControlYInner<Interface>
{
public:
    explicit CQuiButtonInner(CQuiControlY* outer) : CQuiControlYInner<Interface>(outer), m_outerButton(outer)
    {
    }

    bool GetKeepCursor(bool pressed) override
    {
        CLQButton* button = Button();
        return button != nullptr && button->GetCursorSuppressed(pressed);
    }
    void SetKeepCursor(bool pressed, bool keep) override
    {
        if (CLQButton* button = Button())
            button->SetCursorSuppressed(pressed, keep);
    }
    bool GetPassInput() override { return HasMouseOption(kMouserPassOn); }
    void SetPassInput(bool pass) override
    {
        if (CLQButton* button = Button())
            button->SetPassOn(pass);
    }
    bool GetShareMouse() override { return HasMouseOption(kMouserFollowOuter); }
    void SetShareMouse(bool share) override
    {
        if (CLQButton* button = Button())
            button->SetFollowOuter(share);
    }
    bool GetHoverWithInner() override
    {
        CLQButton* button = Button();
        return button != nullptr && button->GetHoverFollowsDescendants();
    }
    void SetHoverWithInner(bool hover) override
    {
        if (CLQButton* button = Button())
            button->SetHoverFollowsDescendants(hover);
    }
    // A button that selects on click reports its drag end unhandled (note [button]).
    bool GetPassDragEnd() override
    {
        CLQButton* button = Button();
        return button != nullptr && button->GetSelectOnClick();
    }
    void SetPassDragEnd(bool pass) override
    {
        if (CLQButton* button = Button())
            button->SetSelectOnClick(pass);
    }

protected:
    ~CQuiButtonInner() = default;

    CLQButton* Button() { return dynamic_cast<CLQButton*>(m_outerButton->GetWidget()); }

private:
    bool HasMouseOption(uint8_t bit)
    {
        CLQButton* button = Button();
        return button != nullptr && (button->GetMouseOptions() & bit) != 0;
    }

    CQuiControlY* m_outerButton;
};

// The "button" control over a button widget.
class CQuiButton final : public CQuiControlY
{
public:
    // The creator "CreateButton": a new button widget, the control with its widget's one
    // reference. The arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing button widget (borrowed) as its public control:
    // the widget then owns the control. Makes nothing else.
    explicit CQuiButton(CLQButton* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiButtonInner<IQuiButton>
    {
    public:
        using CQuiButtonInner::CQuiButtonInner;
    };

    ~CQuiButton() override = default;

    Impl m_inner{this};
};
