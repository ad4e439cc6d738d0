/*
 * Exposes the options of a mouser widget through the mouser interface. Three of the getters read
 * one bit each from the widget's option byte through a shared helper, while the setters and the
 * remaining getters call the widget's own methods.
 */
#pragma once

#include "QUI/IQuiMouser.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "mouser" control over a mouser widget made enabled, ignoring mouse buttons.
class CQuiMouser final : public CQuiControlY
{
public:
    // The creator "CreateMouser"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Borrows the widget and makes nothing else; the widget owns the control from then on.
    explicit CQuiMouser(CLQMouser* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiMouser>
    {
    public:
        explicit Impl(CQuiMouser* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        bool GetIgnoreButtons() override { return HasOption(kMouserIgnorePresses); }
        void SetIgnoreButtons(bool ignore) override;
        bool GetKeepCursor(bool onEnter) override;
        void SetKeepCursor(bool onEnter, bool keep) override;
        bool GetPassInput() override { return HasOption(kMouserPassOn); }
        void SetPassInput(bool pass) override;
        bool GetShareMouse() override { return HasOption(kMouserFollowOuter); }
        void SetShareMouse(bool share) override;
        uint8_t GetHoverDelay() override;
        // Delays above 127 are cut to 127, so after setting 200 the widget is given 127.
        void SetHoverDelay(uint8_t delay) override;

    private:
        // True when the widget has a bit of the mask set; false without a mouser widget.
        bool HasOption(uint8_t bit);

        CQuiMouser* m_owner;
    };

    ~CQuiMouser() override = default;

    CLQMouser* Mouser() { return dynamic_cast<CLQMouser*>(GetWidget()); }

    Impl m_inner{this};
};
