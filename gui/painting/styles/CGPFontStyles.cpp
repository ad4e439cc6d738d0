/*
 * Merges the simple style's one font into the caller's, if given.
 */
#include "gui/painting/styles/CGPFontStyles.h"

void CGPSimpleFontStyle::ApplyDefault(CGPFont* target)
{
    if (target != nullptr)
        m_font.MergeInto(target);
}
