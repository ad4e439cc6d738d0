/*
 * Closes the innermost mask, which brings the one pushed before it back.
 */
#include "gui/richtext/states/CExPasswordStack.h"

void CExPasswordStack::Pop()
{
    if (!m_masks.empty())
        m_masks.pop_back();
}
