#pragma once

#include "gui/layouts/text/base/TextInput.h"

// The text setter of the edit widgets: inside an arrangement batch the edit's engine is
// emptied and given the text (bad UTF-8 repaired, null as empty), the cached size dropped
// and an arrangement asked.
template <typename Edit> void ReplaceEditText(Edit* edit, const char* text)
{
    edit->BeginArrangeBatch();
    auto* engine = edit->GetTexter();
    engine->Empty();
    engine->SetText(RepairUtf8(text).c_str());
    edit->SetCachedSize(-1, -1, false);
    (void)edit->RequestArrange();
    edit->EndArrangeBatch(true);
}
