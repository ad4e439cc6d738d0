/*
 * Runs the colour panel as a modal dialog and keeps the chosen colour. The constructor sets up the
 * window, PrepareCreateWindow fills it with the panel and a caption, and OnWillClose reads the
 * result back. GetColor therefore answers with the starting colour until the dialog has been
 * closed with OK.
 */
#include "QCD/CQcdColorDialog.h"

#include "GP/QuiCreateParam.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "common_dialog/kit/QcdDialogFrame.h"
#include "common_dialog/kit/QcdKit.h"

CQcdColorDialog::CQcdColorDialog(unsigned color) : m_color(color)
{
    QcdMakeModal(GetQuiWindow(), this);
}

CQcdColorDialog::CQcdColorDialog(const CQcdColorDialog& other)
    : CQuiWindowBase(other), m_panel(other.m_panel), m_color(other.m_color)
{
}

CQcdColorDialog& CQcdColorDialog::operator=(const CQcdColorDialog& other)
{
    CQuiWindowBase::operator=(other);
    m_panel = other.m_panel;
    m_color = other.m_color;
    return *this;
}

CQcdColorDialog::~CQcdColorDialog()
{
    // The window may live longer than this object, so it must stop calling it before the members
    // go.
    if (IQuiWindow* window = GetQuiWindow())
        window->RemoveWindowEvent(this);
}

unsigned CQcdColorDialog::GetColor()
{
    return m_color;
}

void CQcdColorDialog::PrepareCreateWindow(ICOPlatform*, void**)
{
    IQXVGui* gui = GetQXVGui();
    if (gui == nullptr || GetQuiWindow() == nullptr)
        return;
    // CreatePanel adds a reference for its caller, and Adopt takes that one over without adding
    // another.
    RefPtr<IQuiControl> body = RefPtr<IQuiControl>::Adopt(m_panel.CreatePanel(gui, m_color, true));
    RefPtr<IQuiFrame> frame = QcdBuildDialogFrame(gui, GetQuiWindow(), 567, 409, body.Get());
    FillCaption(frame.Get(), gui);
}

void CQcdColorDialog::OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record,
                                           ICOPlatform*)
{
    QcdSetDialogIcon(GetQXVGui(), record, m_iconPath);
}

void CQcdColorDialog::FillCaption(IQuiFrame* frame, IQXVGui* gui)
{
    if (frame == nullptr || gui == nullptr)
        return;
    QcdSetHorz(frame->GetCaptionSeat(), kQcdFill);
    RefPtr<IQuiControl> caption = RefPtr<IQuiControl>::Adopt(CQcdCaption::CreateCaption(
        gui, CQcdCaption::LoadUrlString("common_dialog.txt", "IDS_COLORDLG_TITLE")));
    frame->SetCaptionControl(caption.Get());
}

// Only OK (code 1) takes the panel's colour, remembering it; Cancel and the caption's close
// keep the colour the dialog had.
void CQcdColorDialog::OnWillClose(IGPWindow* window, uint32_t code)
{
    // Read before the base class handles the closing, while the panel is still as the user left
    // it.
    if (code == 1)
        m_color = m_panel.GetSelectColor(true);
    CQuiWindowBase::OnWillClose(window, code);
}
