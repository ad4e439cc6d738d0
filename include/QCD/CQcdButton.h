#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiBorder;
class IQuiControl;
class IQuiPopup;

// Ready-decorated buttons: image buttons from an image set, icon-and-text buttons and
// popups, link buttons, simple buttons, checks and icons. No state; a null toolkit object
// answers null, a missing image leaves an empty picture. The user-interface thread only.
class QXV_QCD_CLASS CQcdButton
{
public:
    CQcdButton() = default;
    CQcdButton(const CQcdButton&) = default;
    CQcdButton& operator=(const CQcdButton&);
    CQcdButton& operator=(CQcdButton&&);

    // The name of the static inside a link button.
    static const char* const s_LinkText;

    // "base.ext", "base_over.ext", "base_push.ext"; the key colour (kQcdNoColor: none)
    // made transparent where it touches the edges. A missing over or pushed image shows the
    // normal one; names too long for the buffer load nothing.
    static IQuiControl* CreateButton(IQXVGui* gui, unsigned id, const char* base, const char* extension,
                                     unsigned keyColor);
    static IQuiControl* CreateButton(IQXVGui* gui, const char* image, const char* text, int borderWidth);
    static IQuiPopup* CreatePopup(IQXVGui* gui, const char* image, const char* text, int borderWidth);
    static IQuiControl* CreateLinkButton(IQXVGui* gui, unsigned id, const char* text, unsigned char fontSize,
                                         unsigned color, unsigned overColor);
    // An image size of 1 or more shows the image at that size both ways, else at its own.
    static IQuiControl* CreateSimpleButton(IQXVGui* gui, const char* image, const char* text, int borderWidth,
                                           int imageSize, unsigned borderColor, unsigned flagABorderColor);
    static IQuiControl* CreateSimpleButton(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                           unsigned borderColor, unsigned flagABorderColor);
    static IQuiControl* CreateSimpleCheck(IQXVGui* gui, const char* image, const char* text, int borderWidth,
                                          int imageSize, unsigned borderColor, unsigned flagABorderColor);
    // The icon face itself, with no button around it.
    static IQuiControl* CreateSimpleIcon(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                         unsigned borderColor, unsigned flagABorderColor);
    static IQuiPopup* CreateSimplePopup(IQXVGui* gui, const char* image, const char* text, int borderWidth,
                                        int imageSize, unsigned borderColor, unsigned flagABorderColor);
    static IQuiPopup* CreateSimplePopup(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                        unsigned borderColor, unsigned flagABorderColor);
    static void DecorateButtonBorder(IQXVGui* gui, IQuiBorder* border, unsigned color, unsigned flagAColor);
};
