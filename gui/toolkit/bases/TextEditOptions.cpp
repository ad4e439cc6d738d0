/*
 * Fetches a texter's editing state and, if there is one, passes the whole mask to its set or clear
 * call.
 */
#include "gui/toolkit/bases/TextEditOptions.h"

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"

void ChangeTexterEditOptions(CExTexter* texter, uint32_t mask, bool set)
{
    CExEditState* state = texter != nullptr ? texter->GetEditState() : nullptr;
    if (state == nullptr)
        return;
    if (set)
        state->SetOptions(mask);
    else
        state->ClearOptions(mask);
}
