/*
 * The kind test behind the painter template's IsKindOf, kept outside the template.
 */
#include "gui/painting/lookup/CLQPainterImpl.h"

#include "common/text/LQText.h"

bool PainterKindMatches(const char* name, const char* kindName)
{
    return name != nullptr && StrEqualNoCase(name, kindName);
}
