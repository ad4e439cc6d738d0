/*
 * Shows the file panel as a modal window and reports how it ended. PrepareCreateWindow puts the
 * panel and a caption into a dialog frame before the window is made. Closing takes two steps that
 * share m_closeCode: OnWillClose stores the code, then OnClose reads it to choose between the
 * selected paths and a cancel.
 */
#include "QCD/CQcdFileDialog.h"

#include "GP/QuiCreateParam.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdFolderPanel.h"
#include "QCD/IQcdEvent.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "common_dialog/kit/QcdDialogFrame.h"

CQcdFileDialog::CQcdFileDialog() : CQcdFileDialog(false) {}

CQcdFileDialog::CQcdFileDialog(bool save) : m_panel(save, kQcdDialogTag)
{
    QcdMakeModal(GetQuiWindow(), this);
}

CQcdFileDialog::~CQcdFileDialog()
{
    // The window must not go on calling this object as its event receiver once it is gone.
    if (IQuiWindow* window = GetQuiWindow())
        window->RemoveWindowEvent(this);
}

CQcdFilePanel& CQcdFileDialog::GetPanel()
{
    return m_panel;
}

void CQcdFileDialog::PrepareCreateWindow(ICOPlatform*, void**)
{
    IQXVGui* gui = GetQXVGui();
    if (gui == nullptr || GetQuiWindow() == nullptr)
        return;
    // CreatePanel adds a reference for its caller; Adopt takes that one over without counting
    // again.
    RefPtr<IQuiControl> body = RefPtr<IQuiControl>::Adopt(m_panel.CreatePanel(gui, true));
    RefPtr<IQuiFrame> frame = QcdBuildDialogFrame(gui, GetQuiWindow(), 690, 480, body.Get());
    FillCaption(frame.Get(), gui);
}

void CQcdFileDialog::OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*)
{
    QcdSetDialogIcon(GetQXVGui(), record, m_iconPath);
}

void CQcdFileDialog::FillCaption(IQuiFrame* frame, IQXVGui* gui)
{
    if (frame == nullptr || gui == nullptr)
        return;
    const char* key = m_panel.IsSave() ? "IDS_FILEDLG_TITLE_SAVE" : "IDS_FILEDLG_TITLE_OPEN";
    RefPtr<IQuiControl> caption =
        RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(gui, CQcdCaption::LoadQcdString(key)));
    frame->SetCaptionControl(caption.Get());
}

void CQcdFileDialog::OnWillClose(IGPWindow* window, uint32_t code)
{
    // Kept here because OnClose is not passed the code.
    m_closeCode = code;
    CQuiWindowBase::OnWillClose(window, code);
}

// Only Open or Save (code 1) reports paths: any other close, Cancel or the caption's close
// button among them, declines and must not hand the application a path to write.
void CQcdFileDialog::OnClose()
{
    void* user = nullptr;
    IQcdEvent* event = m_panel.GetEvent(user);
    if (event != nullptr && m_panel.GetMagic() == kQcdDialogTag) {
        if (m_closeCode == 1)
            event->OnFilesSelected(m_panel.GetSelectedPaths(), GetQuiWindow(), user);
        else
            event->OnCancel(GetQuiWindow(), user);
    }
    // Back to 0, so that a code of 1 from this close cannot make a later one report paths.
    m_closeCode = 0;
    CQuiWindowBase::OnClose();
}
