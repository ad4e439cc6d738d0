#pragma once

#include <cstdint>
#include <new>

#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQStatic.h"

// The text makers over one rich-text engine: static texts as CLQStatic(0, null, 1), edits
// as CLQEdit(null, 1) and their mousers as CLQEditMouser(edit, 1).
template <typename Engine> const DateTimeTexts& DateTimeTextsOver()
{
    static const DateTimeTexts texts{
        []() -> IGPWidgetImpl* { return new (std::nothrow) CLQStatic<Engine>(0, nullptr, 1); },
        []() -> IGPWidgetImpl* { return new (std::nothrow) CLQEdit<Engine>(nullptr, 1); },
        [](IGPWidgetImpl* edit) -> IGPWidgetImpl* {
            auto* typed = dynamic_cast<CBaseEdit<Engine>*>(edit);
            return typed != nullptr ? new (std::nothrow) CLQEditMouser<Engine>(typed, 1) : nullptr;
        },
        [](IGPWidgetImpl* edit, uint8_t count) {
            if (auto* typed = dynamic_cast<CBaseEdit<Engine>*>(edit))
                typed->SetWidthInChars(false, count);
        },
    };
    return texts;
}
