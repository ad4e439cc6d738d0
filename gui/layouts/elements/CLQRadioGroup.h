#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

class CWidgetRadioChooser;

// A behaviour around one inner widget that reports the choice of a radio chooser as its
// state: the public control hands over the chooser it holds. Counted as the widget base;
// user-interface thread only.
class CLQRadioGroup : public CLQWidgetIncarnate
{
public:
    explicit CLQRadioGroup(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // Kind 0 with a receiver and a chooser only: the selected member's state as a byte.
    void ReportState(uint32_t kind, IBDValue* receiver) override;

    // Borrowed: the public control that holds the chooser outlives the widget's use of it.
    void SetChooser(CWidgetRadioChooser* chooser) { m_chooser = chooser; }
    CWidgetRadioChooser* GetChooser() const { return m_chooser; }

protected:
    CLQRadioGroup(CLQRadioGroup& source, uint32_t initialCount);
    ~CLQRadioGroup() override = default;

private:
    CWidgetRadioChooser* m_chooser = nullptr; // borrowed
};
