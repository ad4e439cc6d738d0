#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQcdEvent;
class IQuiControl;

// The colour picker: a hue and saturation field with a lightness strip, red, green and
// blue strips and six number fields kept in step, the selected colour, and eight recent
// colours remembered in "CommonDialog/recent_color.csv" of the Documents folder. Colours
// carry red in bits 0-7, alpha in 24-31. Copies share one implementation part, freed with
// the last of them. User-interface thread only.
class QXV_QCD_CLASS CQcdColorPanel
{
public:
    class CQcdColorPanelImpl;

    CQcdColorPanel();
    CQcdColorPanel(const CQcdColorPanel& other);
    CQcdColorPanel& operator=(const CQcdColorPanel& other);
    ~CQcdColorPanel();

    // The panel (made on the first call, the same control later) showing the colour, with
    // one reference for the caller; without showCancel the Cancel button is hidden. OK (id
    // 1) and Cancel (id 2) close the window holding the panel with their ids. Null without
    // toolkit object.
    IQuiControl* CreatePanel(IQXVGui* gui, unsigned color, bool showCancel);
    // The selected colour; with remember, it also becomes the newest recent colour and the
    // file is written again (when the recent colours could be read at all).
    unsigned GetSelectColor(bool remember);
    // Kept only: the panel reports nothing through them.
    void SetEvent(IQcdEvent* event, void* user);

private:
    CQcdColorPanelImpl* m_impl; // one share, freed with the last copy
};
