/*
 * Makes a gray control and reads and writes its settings by index; the named accessors of Impl
 * pass 0 to 3.
 */
#include "gui/controls/decorations/CQuiGray.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiGray::Create(IBDValueList*)
{
    return AttachNewControl<CQuiGray>(new (std::nothrow) CLWGray(nullptr, 1));
}

CQuiGray::CQuiGray(CLWGray* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiGray::GetSetting(int index, uint8_t* parameter)
{
    auto* gray = dynamic_cast<CLWGray*>(GetWidget());
    uint8_t amount = 0;
    uint8_t second = 0;
    // On failure the result is 0 and *parameter stays untouched, so a caller should set it
    // beforehand. A fresh setting returns 60 and writes 0.
    if (gray == nullptr || !gray->GetGray(index, &amount, &second))
        return 0;
    if (parameter != nullptr)
        *parameter = second;
    return amount;
}

void CQuiGray::SetSetting(int index, uint8_t amount, uint8_t parameter)
{
    if (auto* gray = dynamic_cast<CLWGray*>(GetWidget()))
        gray->SetGray(index, amount, parameter);
}
