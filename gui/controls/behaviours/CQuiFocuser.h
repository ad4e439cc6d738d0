/*
 * Declares a control that joins the focuser interface to a focuser widget. Callers hold the inner
 * object, whose methods go through its owner to the widget, so no focus state is stored in either
 * of them.
 */
#pragma once

#include "QUI/IQuiFocuser.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "focuser" control over a focuser widget (focus on press, order 255).
class CQuiFocuser final : public CQuiControlY
{
public:
    // The creator "CreateFocuser"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Borrows the widget and makes nothing else; the widget owns the control from then on.
    explicit CQuiFocuser(CLQFocuser* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiFocuser>
    {
    public:
        explicit Impl(CQuiFocuser* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        bool GetFocusBit() override;
        bool HasFocus() override;
        bool IsDisabled() override;
        void SetDisabled(bool disabled) override;
        uint8_t GetFocusOrder() override;
        void SetFocusOrder(uint8_t order) override;
        bool GetDrawMark() override;
        void SetDrawMark(bool draw) override;
        bool GetFocusOnPress() override;
        void SetFocusOnPress(bool onPress) override;

    private:
        // Not counted: the inner object is a member of this owner and ends with it.
        CQuiFocuser* m_owner;
    };

    ~CQuiFocuser() override = default;

    // Null when no widget is attached or it is of another class, so callers test it.
    CLQFocuser* Focuser() { return dynamic_cast<CLQFocuser*>(GetWidget()); }

    Impl m_inner{this};
};
