/*
 * Checks and formats IPv4 texts and builds peer keys from them, with no shared state.
 */
#include "platform_win32/net/QnaAddress.h"

bool IsIPv4Text(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    int dots = 0;
    int digits = 0;
    int value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            // At most three digits keep value at 999 or below, so it cannot overflow.
            if (++digits > 3)
                return false;
            value = value * 10 + (*p - '0');
        } else if (*p == '.') {
            if (value > 255 || ++dots > 3)
                return false;
            digits = 0;
            value = 0;
        } else {
            return false;
        }
    }
    // No dot follows the last group, so its range is checked here.
    return digits > 0 && value <= 255;
}

std::string DottedQuad(uint32_t hostOrderAddress)
{
    return std::to_string(hostOrderAddress >> 24) + "." + std::to_string((hostOrderAddress >> 16) & 0xFF) +
           "." + std::to_string((hostOrderAddress >> 8) & 0xFF) + "." +
           std::to_string(hostOrderAddress & 0xFF);
}

std::string PeerKey(bool tcp, const char* dottedQuad, uint16_t port)
{
    return std::string(tcp ? "1" : "0") + "_" + (dottedQuad != nullptr ? dottedQuad : "") + ":" +
           std::to_string(port);
}
