#pragma once

#include "QCD/QcdClass.h"

class IQuiAlert;
class IQuiControl;
class IQuiWindow;

// Alerts: a title and a text in a bordered frame, over a control or a window. The extra
// controls (a null-terminated array, null for none) stand in a row below, the text at most
// 640 wide. No state; a null anchor or toolkit answers null. The user-interface thread
// only.
class QXV_QCD_CLASS CQcdAlert
{
public:
    CQcdAlert() = default;
    CQcdAlert(const CQcdAlert&) = default;
    CQcdAlert& operator=(const CQcdAlert&);
    CQcdAlert& operator=(CQcdAlert&&);

    static IQuiAlert* Create(IQuiControl* anchor, const char* title, const char* text, short style,
                             unsigned backgroundColor, unsigned borderColor);
    static IQuiAlert* Create(IQuiControl* anchor, const char* title, const char* text, IQuiControl** extras,
                             short style, unsigned backgroundColor, unsigned borderColor);
    static IQuiAlert* Create(IQuiWindow* window, const char* title, const char* text, short style, bool flag,
                             unsigned backgroundColor, unsigned borderColor);
    static IQuiAlert* Create(IQuiWindow* window, const char* title, const char* text, IQuiControl** extras,
                             short style, bool flag, unsigned backgroundColor, unsigned borderColor);
};
