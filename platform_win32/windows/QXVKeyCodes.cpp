/*
 * Packs key states into modifier bits; either Alt source sets the same bit, so Ctrl with Alt gives
 * 0x50.
 */
#include "platform_win32/windows/QXVKeyCodes.h"

uint32_t KeyModifiers(const KeyState& state)
{
    uint32_t modifiers = 0;
    if (state.contextAlt || state.alt)
        modifiers |= kModifierAlt;
    if (state.shift)
        modifiers |= kModifierShift;
    if (state.ctrl)
        modifiers |= kModifierCtrl;
    return modifiers;
}
