#pragma once

#include <cstdint>

#include "gui/layouts/radio/CLQRadioBase.h"

class CLKLayoutBox;
class CLKLayoutFlip;

// The standard radio: its look is a row of three seats, an empty one, a two-page flip
// (page 0 the unchecked look, page 1 the checked look, both empty at first) and another
// empty one, for the public control to fill. Checked while the flip shows page 1.
class CLQRadio : public CLQRadioBase
{
public:
    explicit CLQRadio(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // Forwarded to the row.
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override;

    // CLQRadioBase
    bool IsChecked() override;

    // The row (the inner widget) and the flip in its middle seat; null when missing.
    CLKLayoutBox* GetBox();
    CLKLayoutFlip* GetFlip();
    // Forwarded to the flip's SetCurrent; answers the page shown before (0 without a flip).
    int32_t SelectPage(int32_t page, bool notify);

protected:
    CLQRadio(CLQRadio& source, uint32_t initialCount) : CLQRadioBase(source, initialCount) {}
    ~CLQRadio() override = default;
};
