/*
 * Splits a show wParam: 0x105 is modal with command 5, 0x205 is command 5 and not modal.
 */
#include "platform_win32/windows/QXVWindowMessages.h"

ShowRequest DecodeShowRequest(uintptr_t wParam)
{
    return ShowRequest{(wParam & ~uintptr_t{0xFF}) == kShowModalFlag, static_cast<int>(wParam & 0xFF)};
}
