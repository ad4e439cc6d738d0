#include "gui/controls/fore/CQuiFore.h"

#include <new>

#include "gui/layouts/fore/CLKLayoutFore.h"

IQuiControl* CQuiFore::Create(IBDValueList*)
{
    auto* layout = new (std::nothrow) CLKLayoutFore();
    if (layout == nullptr)
        return nullptr;
    auto* control = new (std::nothrow) CQuiFore(layout);
    if (control == nullptr) {
        layout->Release();
        return nullptr;
    }
    return control->GetInner();
}

CQuiFore::CQuiFore(CLKLayoutFore* layout)
{
    AttachWidget(layout);
}
