#pragma once

#include <cstdint>

class CExTexter;

// The option word of a texter's editing state, for the kinds that may not reach the editor
// themselves: the mask's bits set or cleared. Nothing for a null texter or one that edits
// nothing.
void ChangeTexterEditOptions(CExTexter* texter, uint32_t mask, bool set);
