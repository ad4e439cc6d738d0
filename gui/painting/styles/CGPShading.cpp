/*
 * Copies, compares and applies a brush with four insets; these are unsigned bytes, so Deflate
 * never asks for a side to move outward.
 */
#include "gui/painting/styles/CGPShading.h"

#include "common/graphics/CGPRect.h"

void CGPShading::CopyFrom(const CGPShading* other)
{
    // Copying from itself ends here, before the brush is assigned from itself.
    if (other == nullptr || other == this)
        return;
    brush.Assign(&other->brush);
    left = other->left;
    top = other->top;
    right = other->right;
    bottom = other->bottom;
}

bool CGPShading::IsEqual(const CGPShading* other) const
{
    return other != nullptr && brush == other->brush && left == other->left && top == other->top &&
           right == other->right && bottom == other->bottom;
}

void CGPShading::Deflate(CGPRect& rect) const
{
    rect.DeflateSides(left, top, right, bottom);
}
