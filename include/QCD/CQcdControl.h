#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiBackground;
class IQuiBorder;
class IQuiControl;
class IQuiControlEvent;
class IQuiFrame;
class IQuiWindow;

// The colour value that gives no colour: the factories then use their defaults.
inline constexpr unsigned kQcdNoColor = 0x1010001;

// Decorations and the search box. No state; a null toolkit object or target answers null
// or does nothing. The user-interface thread only.
class QXV_QCD_CLASS CQcdControl
{
public:
    CQcdControl() = default;
    CQcdControl(const CQcdControl&) = default;
    CQcdControl& operator=(const CQcdControl&);
    CQcdControl& operator=(CQcdControl&&);

    // CQcdCaption::CreateFrame.
    static IQuiFrame* CreateFrame(IQXVGui* gui, IQuiWindow* window);
    // An edit with a tip shown while it is empty, and the search picture, in a border of
    // the colour; the handler hears the edit's events.
    static IQuiControl* CreateSearchBox(IQXVGui* gui, const char* tip, IQuiControlEvent* handler,
                                        unsigned borderColor);
    // Normal: the standard gradient for kQcdNoColor, else the colour plainly.
    static void DecorateBackground(IQXVGui* gui, IQuiBackground* background, unsigned color, bool withFlagA);
    static void DecorateBorder(IQXVGui* gui, IQuiBorder* border, unsigned color, bool withFlagA);
};
