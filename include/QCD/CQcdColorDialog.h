#pragma once

#include <cstdint>

#include "QCD/CQcdColorPanel.h"
#include "QCD/QcdClass.h"
#include "QUI/CQuiWindowBase.h"

class IQuiFrame;

// A modal window over a colour panel. OK (close code 1) remembers the panel's colour and
// keeps it as the dialog's colour; any other close keeps the colour it had. Copies share the
// panel. User-interface thread only.
class QXV_QCD_CLASS CQcdColorDialog : public CQuiWindowBase
{
public:
    explicit CQcdColorDialog(unsigned color);
    CQcdColorDialog(const CQcdColorDialog& other);
    CQcdColorDialog& operator=(const CQcdColorDialog& other);
    ~CQcdColorDialog() override;

    // The colour the dialog keeps: the initial one until an OK close.
    unsigned GetColor();

    void PrepareCreateWindow(ICOPlatform* platform, void** userData) override;
    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform* platform) override;
    void OnWillClose(IGPWindow* window, uint32_t code) override;

protected:
    void FillCaption(IQuiFrame* frame, IQXVGui* gui);

private:
    CQcdColorPanel m_panel;
    unsigned m_color;
    char m_iconPath[4096] = {};
};
