#pragma once

#include "QUI/IQuiSection.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQSection;

// The "section" control over a section marker: its items are the seats after it in its
// parent layout.
class CQuiSection final : public CQuiControl
{
public:
    // The creator "CreateSection": a section with the one reference every control starts
    // with; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the section (borrowed), which then owns the control.
    explicit CQuiSection(CLQSection* section);

    IQuiControl* GetInner() override { return &m_inner; }

    // "section", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlInner<IQuiSection>
    {
    public:
        explicit Impl(CQuiSection* outer) : CQuiControlInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) override;
        IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) override;
        void RemoveItem(IGPWidgetSeat* seat) override;
        void RemoveWithItems() override;
        uint16_t GetValue() override;
        void SetValue(uint16_t value) override;

    private:
        // The seat as one of the section's parent's seats; null otherwise.
        IGPWidgetSeatImpl* ParentSeat(IGPWidgetSeat* seat);

        CQuiSection* m_owner;
    };

    ~CQuiSection() override = default;

    CLQSection* Section() const;

    Impl m_inner{this};
};
