#pragma once

#include "gui/toolkit/content/CQuiPopupperInternal.h"

// The tooltip popupper every window's content makes: a popup window (not a sash), its count
// starting at 0 for the one reference its holder takes.
class CQuiPopupperTooltip final : public CQuiPopupperInternal
{
public:
    CQuiPopupperTooltip() : CQuiPopupperInternal(false, 0) {}
};
