#pragma once

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiTaskPanel.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutBox;

// The "task_panel" control over a box of "openshut" sections. While it keeps a radio
// chooser every section shares it, so one section is open at a time.
class CQuiTaskPanel final : public CQuiControlX
{
public:
    // The creator "CreateTaskPanel": a horizontal box of mode byte 1; takes no arguments.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the box (borrowed), which then owns the control.
    explicit CQuiTaskPanel(CLKLayoutBox* box);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiTaskPanel>
    {
    public:
        explicit Impl(CQuiTaskPanel* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddSection(IQuiControl* content, bool userValue) override;
        void RemoveSection(IGPWidgetSeat* seat) override;
        IQuiControl* GetSectionControl(IGPWidgetSeat* seat) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        int16_t GetSpacing() override;
        void SetSpacing(int16_t spacing) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsSingleOpen() override { return m_owner->m_chooser.Get() != nullptr; }
        void SetSingleOpen(bool single) override;
        void SetDirection(uint8_t direction) override;

    private:
        CQuiTaskPanel* m_owner;
    };

    ~CQuiTaskPanel() override = default;

    CLKLayoutBox* Box() const;
    // Every section's head joins the chooser's group (null: none).
    void HandChooserToSections(CQuiRadioChooser* chooser);

    // Held while the panel is single-open; the sections hold it too.
    RefPtr<CQuiRadioChooser> m_chooser;
    Impl m_inner{this};
};
