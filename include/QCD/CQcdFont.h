#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiCombo;
class IQuiControl;
class IQuiControlEvent;

// The font face and size drop-down boxes of rich-text and property editors. The face box
// lists the system's TrueType families, each in its own face; the size box 17 point sizes.
// The application hears the choice as the list's ordinary control events through the
// handler it passes. Factories answer the new control with one reference for the caller,
// null for a null toolkit object. User-interface thread only.
class QXV_QCD_CLASS CQcdFont
{
public:
    struct CQcdFontParam
    {
        int listId;                     // the drop-down list's id
        const char* comboName;          // the combo's name
        const char* arrowImage;         // the arrow's picture in the Bitmaps folder
        IQuiControlEvent* eventHandler; // the list's handler (borrowed; null for none)
    };

    // The names of the item statics an application looks the chosen item up by.
    static const char* const CONTROL_NAME_FONTFACE;
    static const char* const CONTROL_NAME_FONTSIZE;

    explicit CQcdFont(IQXVGui* gui);
    CQcdFont(const CQcdFont&) = default;
    CQcdFont& operator=(const CQcdFont&);
    ~CQcdFont();

    // Shows "Tahoma"; the families are enumerated at once through the toolkit's platform.
    static IQuiCombo* CreateFontFaceBox(IQXVGui* gui, CQcdFontParam& param);
    // The box in a border of the colour.
    static IQuiControl* CreateFontFaceBox(IQXVGui* gui, CQcdFontParam& param, unsigned color);
    // Shows "9".
    static IQuiCombo* CreateFontSizeBox(IQXVGui* gui, CQcdFontParam& param);
    static IQuiControl* CreateFontSizeBox(IQXVGui* gui, CQcdFontParam& param, unsigned color);
};
