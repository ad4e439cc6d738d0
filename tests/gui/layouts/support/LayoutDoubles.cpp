#include "gui/layouts/support/LayoutDoubles.h"

#include "QXV/IQXVObjectIterator.h"

bool DrawnLeaf::OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*)
{
    if (m_drawn != nullptr)
        m_drawn->push_back(m_name);
    m_drawnRect = *rect;
    return true;
}

std::vector<std::string> ChildNames(IGPWidgetImpl* layout)
{
    std::vector<std::string> names;
    IQXVObjectIterator* children = layout->NewChildIterator(1);
    if (children == nullptr)
        return names;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        auto* leaf = dynamic_cast<FixedLeaf*>(static_cast<IGPWidgetImpl*>(children->GetCurrent()));
        names.push_back(leaf != nullptr ? leaf->m_name : "?");
    }
    children->Destroy();
    return names;
}

std::string NameIn(IGPWidgetSeatImpl* seat)
{
    auto* leaf = seat != nullptr ? dynamic_cast<FixedLeaf*>(seat->GetWidget()) : nullptr;
    return leaf != nullptr ? leaf->m_name : "";
}

std::pair<int32_t, int32_t> SpanOf(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    const CGPRect rect = RectOf(seat);
    return axis == 0 ? std::make_pair(rect.left, rect.right) : std::make_pair(rect.top, rect.bottom);
}
