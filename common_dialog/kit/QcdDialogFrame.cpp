#include "common_dialog/kit/QcdDialogFrame.h"

#include "GP/IGPResource.h"
#include "GP/QuiCreateParam.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"

namespace {

// The window arrangement's mode: the smaller of the monitor's length and the value.
constexpr uint8_t kQcdWindowAtMost = 11;

} // namespace

void QcdMakeModal(IQuiWindow* window, IQuiWindowEvent* events)
{
    if (window == nullptr)
        return;
    window->AddWindowEvent(events);
    window->SetWindowKind(1);
    window->SetDoModal(true);
}

RefPtr<IQuiFrame> QcdBuildDialogFrame(IQXVGui* gui, IQuiWindow* window, int32_t width, int32_t height,
                                      IQuiControl* body)
{
    if (gui == nullptr || window == nullptr)
        return {};
    RefPtr<IQuiFrame> frame = RefPtr<IQuiFrame>::Adopt(CQcdCaption::CreateFrame(gui, window));
    if (!frame)
        return frame;
    if (auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent()))
        sash->SetRect(0, 0, width, height);
    // A window's arrangement fills the monitor unless told otherwise: the dialog's window
    // takes the sash's size instead (no more than the monitor gives), centred on it.
    if (IQuiArrangeSetting* arrange = window->GetArrangeSetting()) {
        arrange->SetHorzMode(kQcdWindowAtMost, width);
        arrange->SetVertMode(kQcdWindowAtMost, height);
    }
    frame->SetBodyControl(body);
    return frame;
}

void QcdSetDialogIcon(IQXVGui* gui, tagQuiCreateParam& record, char* iconPath)
{
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    if (resource != nullptr && iconPath != nullptr &&
        resource->ResolveBitmapPath("main.ico", iconPath) != nullptr)
        record.icon = iconPath;
}
