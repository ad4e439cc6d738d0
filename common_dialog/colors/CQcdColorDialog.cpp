#include "QCD/CQcdColorDialog.h"

#include "GP/IGPResource.h"
#include "GP/QuiCreateParam.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "common_dialog/kit/QcdKit.h"

CQcdColorDialog::CQcdColorDialog(unsigned color) : m_color(color)
{
    if (IQuiWindow* window = GetQuiWindow()) {
        window->AddWindowEvent(this);
        window->SetWindowKind(1);
        window->SetDoModal(true);
    }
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
    IQuiWindow* window = GetQuiWindow();
    if (gui == nullptr || window == nullptr)
        return;
    RefPtr<IQuiFrame> frame = RefPtr<IQuiFrame>::Adopt(CQcdCaption::CreateFrame(gui, window));
    if (!frame)
        return;
    if (auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent()))
        sash->SetRect(0, 0, 567, 409);
    RefPtr<IQuiControl> body = RefPtr<IQuiControl>::Adopt(m_panel.CreatePanel(gui, m_color, true));
    frame->SetBodyControl(body.Get());
    FillCaption(frame.Get(), gui);
}

void CQcdColorDialog::OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record,
                                           ICOPlatform*)
{
    IQXVGui* gui = GetQXVGui();
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    if (resource != nullptr && resource->ResolveBitmapPath("main.ico", m_iconPath) != nullptr)
        record.icon = m_iconPath;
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
    if (code == 1)
        m_color = m_panel.GetSelectColor(true);
    CQuiWindowBase::OnWillClose(window, code);
}
