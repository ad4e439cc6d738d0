#pragma once

#include <vector>

#include "common/containers/CLQObjectList.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// The widgets of a registry part's list, in list order, each with a reference of the
// caller's: the parts collect them before calling any, since a call may make a widget leave
// the list or the list go. Every entry must be a Widget.
template <typename Widget> std::vector<RefPtr<Widget>> CollectListed(const CLQObjectList& list)
{
    std::vector<RefPtr<Widget>> widgets;
    const CLQObjectList::Node* sentinel = list.GetSentinel();
    for (const CLQObjectList::Node* node = sentinel != nullptr ? sentinel->m_next : nullptr;
         node != nullptr && node != sentinel; node = node->m_next)
        widgets.emplace_back(
            static_cast<Widget*>(static_cast<IGPWidgetImpl*>(static_cast<IQXVObject*>(node->m_object))));
    return widgets;
}
