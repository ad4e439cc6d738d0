/*
 * Keeps the window roots in a sorted array and asks them in address order about a request; with no
 * roots the answer is false.
 */
#include "gui/widgets/registry/CWidgetRootersRegistry.h"

#include "GP/IGPWidgetRooter.h"

bool CWidgetRootersRegistry::Add(IGPWidgetRooter* root)
{
    return root != nullptr && m_roots.InsertSorted(&root) >= 0;
}

void CWidgetRootersRegistry::Remove(IGPWidgetRooter* root)
{
    m_roots.RemoveSorted(&root);
}

bool CWidgetRootersRegistry::AnyHolds(IGPWidgetImpl* widget, uint8_t code)
{
    for (int32_t index = 0; index < m_roots.GetCount(); ++index) {
        if (m_roots.GetAt(index)->IsRequestPending(widget, code))
            return true;
    }
    return false;
}
