/*
 * Merges the simple style's one brush into the caller's, if given.
 */
#include "gui/painting/styles/CGPBrushStyles.h"

void CGPSimpleBrushStyle::ApplyDefault(CGPBrush* target)
{
    if (target != nullptr)
        m_brush.MergeInto(*target);
}
