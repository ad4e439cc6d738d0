#include "gui/widgets/registry/CGPRefrenceManager.h"

#include <new>
#include <vector>

#include "GP/IGPWidgetSeatPath.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/ListedWidgets.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [interception]
// A reference widget shows another widget without owning it, so the requests of the shown
// widget must also reach every place that shows it. At each widget a request passes, the
// widget's references may take it:
// - codes 7, 9, 10 and 12 (batches and the redraw lock) of a widget without a parent go to
//   its first reference instead, and end there;
// - code 8 (arrangement) goes to every reference with the stop widget set, for the
//   duration, to the nearest common ancestor of the references and the widget's parent,
//   so that the shared part of the way is climbed once, by the widget's own request; a
//   widget without a parent hands it to that ancestor too. The widget's own bubbling goes on;
// - codes 1 to 3 (rectangles) follow the request's seat path: the reference whose
//   enclosing seat is the path's current seat takes the request, and it ends there;
// - any other code goes to every reference and the widget's own bubbling goes on.
// The references are collected, each with a reference of ours, before any is called: a
// request may make a reference leave the list.

namespace {

using References = std::vector<RefPtr<IGPWidgetImpl>>;

References Collect(const CLQObjectList& list)
{
    return CollectListed<IGPWidgetImpl>(list);
}

void SendToAll(const References& references, uint8_t code, CWidgetRequest* request)
{
    for (const RefPtr<IGPWidgetImpl>& reference : references)
        reference->BubbleRequest(code, request);
}

bool InterceptArrange(IGPWidgetImpl* widget, const References& references, CWidgetRequest* request)
{
    IGPWidget2* parent = widget->GetParent();
    IGPWidget2* ancestor = parent;
    for (const RefPtr<IGPWidgetImpl>& reference : references)
        ancestor = CommonAncestorWidget(reference.Get(), ancestor);
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor;
    SendToAll(references, kRequestArrange, request);
    request->stopWidget = stop;
    if (parent == nullptr && ancestor != nullptr)
        ancestor->BubbleRequest(kRequestArrange, request);
    return false;
}

// The reference whose enclosing seat is the path's current seat takes the request.
bool InterceptRect(const References& references, uint8_t code, CWidgetRequest* request)
{
    IQXVObject* current = request->seatPath != nullptr ? request->seatPath->GetCurrent() : nullptr;
    if (current == nullptr)
        return false;
    for (const RefPtr<IGPWidgetImpl>& reference : references) {
        if (static_cast<IQXVObject*>(reference->GetEnclosingSeat()) == current) {
            reference->BubbleRequest(code, request);
            return true;
        }
    }
    return false;
}

} // namespace

void CGPRefrenceManager::Add(IGPWidgetImpl* widget, IGPWidgetImpl* reference)
{
    if (widget == nullptr || reference == nullptr)
        return;
    Node* node = m_nodes.Find(widget);
    if (node == nullptr) {
        auto made = std::unique_ptr<Node>(new (std::nothrow) Node(widget));
        if (made == nullptr || (node = m_nodes.Insert(widget, std::move(made))) == nullptr)
            return;
    }
    if (node->references.Find(reference) == nullptr)
        (void)node->references.AddTail(reference);
}

void CGPRefrenceManager::Remove(IGPWidgetImpl* widget, IGPWidgetImpl* reference)
{
    Node* node = m_nodes.Find(widget);
    if (node == nullptr)
        return;
    node->references.Remove(reference);
    if (node->references.IsEmpty())
        m_nodes.Take(widget).reset();
}

bool CGPRefrenceManager::Intercept(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    Node* node = m_nodes.Find(widget);
    if (node == nullptr)
        return false;
    const References references = Collect(node->references);
    switch (code) {
    case kRequestRectByPath:
    case kRequestRectInWindow:
    case kRequestRectInRoot:
        return InterceptRect(references, code, request);
    case kRequestBeginArrangeBatch:
    case kRequestEndArrangeBatch:
    case kRequestLockRedraw:
    case kRequestUnlockRedraw:
        if (widget->GetParent() != nullptr || references.empty())
            return false;
        references.front()->BubbleRequest(code, request);
        return true;
    case kRequestArrange:
        return InterceptArrange(widget, references, request);
    default:
        SendToAll(references, code, request);
        return false;
    }
}
