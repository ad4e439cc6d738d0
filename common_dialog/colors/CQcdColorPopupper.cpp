#include "common_dialog/colors/CQcdColorPopupper.h"

#include <new>

#include "GP/IGPPopupSetting.h"
#include "QCD/CQcdColorDialog.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiControl.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

// Below the anchor, from its left edge.
constexpr uint8_t kQcdPaletteSide = 6;

} // namespace

CQcdColorPopupper::CQcdColorPopupper(IQuiControl* body, IQuiControl* more, uint32_t dialogColor)
    : CQuiPopupper(false, body, 1), m_more(more), m_dialog(new (std::nothrow) CQcdColorDialog(dialogColor))
{
    SetDocking(true);
    if (IQuiArrangeSetting* arrange = GetArrangeSetting()) {
        arrange->SetHorzMode(kQcdSize, 0);
        arrange->SetVertMode(kQcdSize, 0);
    }
    // Until the application anchors the palette at its button (IQXVGui::SetPopupAnchor), it
    // opens below the rectangle its opener gives.
    if (IGPPopupSetting* placement = GetPopupSetting())
        placement->SetAnchorCallerRect(kQcdPaletteSide);
    if (m_dialog)
        m_dialog->CenterWindow();
    if (m_more)
        m_more->AddEventHandler(this, 0, 2, false);
}

CQcdColorPopupper::~CQcdColorPopupper()
{
    if (m_more)
        m_more->RemoveEventHandler(this);
}

bool CQcdColorPopupper::OnClick(int32_t, QuiEventRecord*, IBDPropBag*)
{
    if (!m_dialog)
        return false;
    // The application may let the palette go while the dialog runs.
    RefPtr<IQuiPopupper> protector(this);
    Close();
    m_dialog->CenterWindow();
    m_dialog->Popup(nullptr, nullptr);
    return true;
}
