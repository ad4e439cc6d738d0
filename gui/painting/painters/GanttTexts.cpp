#include "gui/painting/painters/GanttTexts.h"

#include <cstring>

void CopyBoundedText(char* destination, size_t size, const char* text)
{
    if (destination == nullptr || size == 0)
        return;
    size_t length = text != nullptr ? strnlen(text, size) : 0;
    if (length >= size) {
        length = size - 1;
        // Back off over continuation bytes to the start of the character that was cut.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(destination, text != nullptr ? text : "", length);
    destination[length] = '\0';
}
