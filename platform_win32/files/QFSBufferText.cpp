/*
 * Copies a text out whole or not at all; a 4-byte text needs a size of 5.
 */
#include "platform_win32/files/QFSBufferText.h"

#include <cstring>

void CopyWholeText(const std::string& text, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    if (text.size() >= size) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}
