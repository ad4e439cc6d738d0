#pragma once

#include "gui/toolkit/content/CQuiArrangeSetting.h"

class CGPRect;
struct tagQuiCreateParam;

// The arrangement setting of a window: computes the window's rectangle into its creation
// record (see note [arrangement] in CQuiArrangeSetting.cpp).
class CQuiWindowArrange : public CQuiArrangeSetting
{
public:
    // Width, height, left and top of the record from the reference rectangle and the
    // content's preferred size; the record's other fields are kept. Nothing for null.
    void ComputeWindowRect(const CGPRect* reference, int32_t preferredWidth, int32_t preferredHeight,
                           tagQuiCreateParam* record) const;
    // The margins: left minus the first, top minus the second, width plus the third, height
    // plus the fourth. Nothing for null.
    void ApplyArrangeMargins(tagQuiCreateParam* record) const;
    // Either axis in mode 8, 10 or 12.
    bool IsSizeable() const;
};
