#pragma once

#include <cstdint>

#include "gui/layouts/radio/CLQRadioBase.h"

class CLKLayoutOpenshut;

// The toggle heading an open-shut section: a radio whose checked state is the section's
// open state, so that sections sharing a radio group open one at a time. Its state byte 1
// takes it out of any group.
class CLQOpenshutRadio : public CLQRadioBase
{
public:
    // inner: the toggle's look (referenced, may be null).
    CLQOpenshutRadio(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // 1 opens the section (its flip shows page 0), anything else shuts it (page 1), with
    // notice; the page number becomes the toggle's bound value.
    void SetValue(int32_t value, bool notify) override;

    // CLQRadioBase
    // None while the state byte is 1; otherwise the radio base's answer.
    IGPWidget2Chooser* GetRadioGroup() override;
    // The section's open state; false outside a section.
    bool IsChecked() override;

    // The section the toggle heads; null when it sits anywhere else.
    CLKLayoutOpenshut* GetSection();

protected:
    CLQOpenshutRadio(CLQOpenshutRadio& source, uint32_t initialCount) : CLQRadioBase(source, initialCount) {}
    ~CLQOpenshutRadio() override = default;
};
