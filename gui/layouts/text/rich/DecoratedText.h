#pragma once

#include <cstdint>
#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/widgets/decorations/CLWBackground.h"

// A static text made with the option, wrapped in a background, wrapped in a border; the
// border is answered with one reference for the caller, null when memory runs out.
template <typename Engine> CLWBorder* MakeDecoratedText(uintptr_t option)
{
    RefPtr<CLQStatic<Engine>> text =
        RefPtr<CLQStatic<Engine>>::Adopt(new (std::nothrow) CLQStatic<Engine>(option, nullptr, 1));
    RefPtr<CLWBackground> background =
        RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(nullptr, 1));
    CLWBorder* border = new (std::nothrow) CLWBorder(nullptr, 1);
    if (!text || !background || border == nullptr) {
        if (border != nullptr)
            border->Release();
        return nullptr;
    }
    background->SetWrappedWidget(text.Get());
    border->SetWrappedWidget(background.Get());
    return border;
}
