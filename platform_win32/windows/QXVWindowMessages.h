#pragma once

#include <cstdint>

// The private window messages that carry work to the user-interface thread, and the
// decoding of their arguments.
enum : uint32_t
{
    kMessageResetRegion = 2025,
    kMessageCreateWindow = 2125, // wParam a heap copy of the creation record, lParam the window
    kMessageShowWindow = 2126,   // wParam the show command, 0x100 added for modal; lParam the window
    kMessageRelayout = 2127,     // wParam 1 pause on, anything else pause off; lParam the window
    kMessageNop = 2128,
    kMessageCloseRequest = 2129, // lParam an object of the close set
    kMessageSyncTimer = 2130,    // posted by a window to itself: start or stop its timer 2
    kMessageSurfacePieces = 2225,
    kMessageAddinReparent = 2226, // lParam the addin window
    kMessageAddinMove = 2227,     // wParam the addin window, lParam a heap rectangle
};

inline constexpr uintptr_t kShowModalFlag = 0x100;

struct ShowRequest
{
    bool modal;
    int command; // the show command (SW_*)
};

// A show message's wParam: modal exactly when the bits above the low byte are 0x100.
ShowRequest DecodeShowRequest(uintptr_t wParam);
// A relayout message's wParam: the pause is on for 1 only.
inline bool DecodeLayoutPause(uintptr_t wParam)
{
    return wParam == 1;
}
