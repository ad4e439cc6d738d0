#pragma once

#include <cstdint>

// What a native window reports for keys: a key-down is the virtual-key code plus
// kKeyDownBase, a key-up the bare code; modifier bits below.
inline constexpr uint32_t kKeyDownBase = 0x7f000000;

enum : uint32_t
{
    kModifierAlt = 0x10,
    kModifierShift = 0x20,
    kModifierCtrl = 0x40,
    kModifierTyped = 0x80,
};

struct KeyState
{
    bool contextAlt; // the message's context bit (bit 29 of lParam)
    bool alt;
    bool shift;
    bool ctrl;
};

uint32_t KeyModifiers(const KeyState& state);
