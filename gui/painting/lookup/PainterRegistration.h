#pragma once

#include "gui/painting/lookup/CLQMadePainter.h"

// A static registration object: its constructor registers the factory under the key of type
// and style with the default provider (CLQDefaultPainterProvider::RegisterPainter) while
// the library loads, and it keeps nothing.
class PainterRegistration
{
public:
    PainterRegistration(const char* typeName, const char* styleName, PainterFactory factory);
};
