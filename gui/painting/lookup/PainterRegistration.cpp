/*
 * Registers through the accessor that makes the provider on first use, so a static object's
 * constructor always finds one.
 */
#include "gui/painting/lookup/PainterRegistration.h"

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

PainterRegistration::PainterRegistration(const char* typeName, const char* styleName, PainterFactory factory)
{
    GetDefaultPainterProvider()->RegisterPainter(typeName, styleName, factory);
}
