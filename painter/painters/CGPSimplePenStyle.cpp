/*
 * Holds the merge step that ApplyForState also uses, whatever the widget's state; a null pen is
 * ignored.
 */
#include "painter/painters/CGPSimplePenStyle.h"

void CGPSimplePenStyle::ApplyDefault(CGPPen* pen)
{
    if (pen != nullptr && pen->style == 0)
        pen->Assign(&m_pen);
}
