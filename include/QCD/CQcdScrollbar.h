#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiScrollArrow;
class IQuiScrollBar;

// Image-skinned scroll bars: images "scroll/<name>", or "scroll/<set>/<name>" for a set
// other than 0. No state; null arguments do nothing. The user-interface thread only.
class QXV_QCD_CLASS CQcdScrollbar
{
public:
    CQcdScrollbar() = default;
    CQcdScrollbar(const CQcdScrollbar&) = default;
    CQcdScrollbar& operator=(const CQcdScrollbar&);
    CQcdScrollbar& operator=(CQcdScrollbar&&);

    static void DecorateHorzScroll(IQXVGui* gui, IQuiScrollBar* bar, char imageSet);
    static void DecorateVertScroll(IQXVGui* gui, IQuiScrollBar* bar, char imageSet);
    // Kinds: 0 left, 1 top, 3 bottom, any other right.
    static void DecorateScrollArrow(IQXVGui* gui, IQuiScrollArrow* arrow, char imageSet, char kind);
};
