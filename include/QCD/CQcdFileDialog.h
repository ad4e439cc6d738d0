#pragma once

#include <cstdint>

#include "QCD/CQcdFilePanel.h"
#include "QCD/QcdClass.h"
#include "QUI/CQuiWindowBase.h"

class IQuiFrame;

// A modal window over a file panel of the dialog tag. When the window has closed, the
// panel's callback (set on GetPanel()) hears the chosen paths if Open or Save (close code 1)
// closed it, else OnCancel. User-interface thread only.
class QXV_QCD_CLASS CQcdFileDialog : public CQuiWindowBase
{
public:
    // Open mode.
    CQcdFileDialog();
    explicit CQcdFileDialog(bool save);
    CQcdFileDialog(const CQcdFileDialog&) = delete;
    CQcdFileDialog& operator=(const CQcdFileDialog&) = delete;
    ~CQcdFileDialog() override;

    // The dialog's panel, owned by the dialog.
    CQcdFilePanel& GetPanel();

    void PrepareCreateWindow(ICOPlatform* platform, void** userData) override;
    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform* platform) override;
    void OnWillClose(IGPWindow* window, uint32_t code) override;
    void OnClose() override;

protected:
    void FillCaption(IQuiFrame* frame, IQXVGui* gui);

private:
    CQcdFilePanel m_panel;
    uint32_t m_closeCode = 0;   // the code of the close under way, 0 before one
    char m_iconPath[2049] = {}; // a resource path buffer (kGPResourcePathBuffer)
};
