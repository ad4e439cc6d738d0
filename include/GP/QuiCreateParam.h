#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// What a native window is made from: filled by the toolkit, changed by the owner in
// IGPWindowNotifier::OnBeforeCreate, read by IGPWindow::Create. The field order is part
// of the contract between the platform and the toolkit library. Texts are UTF-8 and
// borrowed for the call of Create; the platform copies what it keeps.
struct tagQuiCreateParam
{
    enum : uint8_t
    {
        kOverlapped = 0, // any kind but the two below
        kPopup = 1,
        kSizeable = 2,
    };

    int32_t height = 240;
    int32_t width = 320;
    int32_t top = 0;
    int32_t left = 0;
    void* userData = nullptr; // handed back by IGPWindowNotifier::OnAfterCreate
    uint8_t kind = kOverlapped;
    const char* title = nullptr;
    const char* icon = nullptr; // path of an icon file
    uint8_t activates = 1;      // 0: the window takes no activation (tool tips, menus)
    uint8_t topmost = 0;
    uint8_t canOwnWindows = 1;
    IGPWindow* parent = nullptr; // read only when Create is called without a parent
};
