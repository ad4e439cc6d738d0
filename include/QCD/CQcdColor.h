#pragma once

#include <cstdint>

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiPopup;
class IQuiPopupper;

// The colour button and the palette popupper. No state of their own; a null toolkit object
// answers null. User-interface thread only.
class QXV_QCD_CLASS CQcdColor
{
public:
    struct CPopupperParam
    {
        uint32_t reserved;    // not used
        uint32_t dialogColor; // the colour the more-colours dialog starts with
    };

    CQcdColor() = default;
    CQcdColor(const CQcdColor&) = default;
    CQcdColor& operator=(const CQcdColor&);
    ~CQcdColor();

    // A popup control showing the colour (16 by 16) inside a border of the width whose colour
    // follows the pointer; one reference for the caller.
    static IQuiPopup* CreateButton(IQXVGui* gui, unsigned color, int borderWidth, unsigned borderColor);
    // A palette of rows by columns cells and a button opening a colour dialog, centred; one
    // reference for the caller. colors is not used.
    static IQuiPopupper* CreatePopupper(IQXVGui* gui, int rows, int columns, unsigned* colors,
                                        CPopupperParam& param);
};
