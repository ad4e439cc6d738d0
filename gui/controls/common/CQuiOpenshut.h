#pragma once

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiOpenshut.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutOpenshut;

// The "openshut" control over an open-shut layout; it holds the chooser whose group its
// head joins.
class CQuiOpenshut final : public CQuiControlX
{
public:
    // The creator "CreateOpenshut": the first argument read as a decimal number (0 without
    // one) is the box's mode byte.
    static IQuiControl* Create(IBDValueList* arguments);
    // A section of the mode byte, with its widget's one reference; null when memory runs out.
    static IQuiControl* Make(uint8_t mode);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiOpenshut(CLKLayoutOpenshut* section);

    IQuiControl* GetInner() override { return &m_inner; }

protected:
    // The head borrows the chooser's group: it lets go of it before the chooser goes.
    void OnDestroyNow() override;

private:
    class Impl final : public CQuiControlXInner<IQuiOpenshut>
    {
    public:
        explicit Impl(CQuiOpenshut* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IQuiControl* GetHeadControl() override;
        IGPWidgetSeat* GetHeadSeat() override;
        CQuiRadioChooser* GetChooser() override { return m_owner->m_chooser.Get(); }
        void SetChooser(CQuiRadioChooser* chooser) override;
        IQuiControl* GetOpenControl() override;
        IGPWidgetSeat* GetOpenSeat() override;
        void SetOpenControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        bool IsOpen() override;
        void SetOpen(bool open) override;
        bool IsHeadOptionSet() override;
        void SetHeadOption(uint8_t option) override;

    private:
        CQuiOpenshut* m_owner;
    };

    ~CQuiOpenshut() override = default;

    CLKLayoutOpenshut* Section() const;

    RefPtr<CQuiRadioChooser> m_chooser;
    Impl m_inner{this};
};
