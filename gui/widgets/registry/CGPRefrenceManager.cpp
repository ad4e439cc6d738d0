#include "gui/widgets/registry/CGPRefrenceManager.h"

#include <algorithm>
#include <new>
#include <vector>

#include "GP/IGPWidgetSeatPath.h"
#include "gui/widgets/core/WidgetTree.h"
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
// - codes 2 and 3 that collect places (with a stacker) go to every reference, each adding
//   the places it shows the widget at, and the widget's own bubbling goes on to add its own;
// - codes 1 to 3 (rectangles) follow the request's seat path: the reference whose
//   enclosing seat is the path's current seat takes the request, and it ends there;
// - any other code goes to every reference and the widget's own bubbling goes on.
// A reference that owns the widget is passed over where the widget's own bubbling goes
// on, since that bubbling reaches it next: it would take the request twice.
// The manager lists the references without counting them: a reference widget removes itself
// before it goes, and a count here would keep it from ever going while it shows a widget.
// The references are collected, each with a reference of ours, before any is called: a
// request may make a reference leave the list.

namespace {

using References = std::vector<RefPtr<IGPWidgetImpl>>;

References Collect(const std::vector<IGPWidgetImpl*>& list)
{
    return References(list.begin(), list.end());
}

bool IsOwnerOf(IGPWidgetImpl* reference, IGPWidgetImpl* widget)
{
    return widget->GetOwner() == static_cast<IQXVObject*>(reference);
}

// Every reference but the widget's owner, which the widget's own bubbling reaches.
void SendToAll(IGPWidgetImpl* widget, const References& references, uint8_t code, CWidgetRequest* request)
{
    for (const RefPtr<IGPWidgetImpl>& reference : references) {
        if (!IsOwnerOf(reference.Get(), widget))
            reference->BubbleRequest(code, request);
    }
}

bool InterceptArrange(IGPWidgetImpl* widget, const References& references, CWidgetRequest* request)
{
    IGPWidget2* parent = widget->GetParent();
    IGPWidget2* ancestor = parent;
    for (const RefPtr<IGPWidgetImpl>& reference : references)
        ancestor = CommonAncestorWidget(reference.Get(), ancestor);
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor;
    for (const RefPtr<IGPWidgetImpl>& reference : references)
        reference->BubbleRequest(kRequestArrange, request);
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
    std::vector<IGPWidgetImpl*>& references = node->references;
    if (std::find(references.begin(), references.end(), reference) != references.end())
        return;
    try {
        references.push_back(reference);
    } catch (const std::bad_alloc&) {
        if (references.empty())
            m_nodes.Take(widget).reset();
    }
}

void CGPRefrenceManager::Remove(IGPWidgetImpl* widget, IGPWidgetImpl* reference)
{
    Node* node = m_nodes.Find(widget);
    if (node == nullptr)
        return;
    std::vector<IGPWidgetImpl*>& references = node->references;
    references.erase(std::remove(references.begin(), references.end(), reference), references.end());
    if (references.empty())
        m_nodes.Take(widget).reset();
}

bool CGPRefrenceManager::Intercept(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    Node* node = m_nodes.Find(widget);
    if (node == nullptr)
        return false;
    const References references = Collect(node->references);
    switch (code) {
    case kRequestRectInWindow:
    case kRequestRectInRoot:
        if (request->stacker == nullptr)
            return InterceptRect(references, code, request);
        SendToAll(widget, references, code, request);
        return false;
    case kRequestRectByPath:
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
        SendToAll(widget, references, code, request);
        return false;
    }
}
