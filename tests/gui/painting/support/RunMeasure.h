#pragma once

#include "GP/IGPSurface.h"

// MeasureTextRun of a test surface through its own MeasureText, so that a double's widths
// apply (and a recording double records the call as a MeasureText): size is the text's
// measure, and no ink lies past the advances, each character advancing by an even share of
// the measured width (the whole of it for a text of one character).
inline void MeasureRunThroughText(IGPSurface& surface, const char* text, const CGPFont* font, int* size,
                                  int* advances, int count)
{
    int measured[2] = {0, 0};
    surface.MeasureText(text, font, measured);
    if (size != nullptr) {
        size[0] = measured[0];
        size[1] = measured[1];
    }
    int characters = 0;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
        characters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    for (int i = 0; advances != nullptr && i < count; ++i)
        advances[i] = i < characters ? measured[0] / characters : 0;
}
