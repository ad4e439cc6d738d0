/*
 * Each arrangement pass of the embodied widget is bracketed by a report: the horizontal override
 * announces before it calls the base class, the vertical one after. Both go through Announce,
 * which gathers plug-in, window, path and widget texts, turns them into keys through
 * AppendOverlayKeys and hands the list to the overlay manager. Merge is separate from the passes:
 * it pairs a foreign tree with the overlay's own through FindMergeMatch, lets MergeInto carry
 * flags and children over, and then requests an arrangement.
 */
#include "gui/layouts/overlay/CLOOverlay.h"

#include <new>
#include <string>
#include <vector>

#include "GP/IGPWindowObject.h"
#include "gui/layouts/overlay/OverlayKeys.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/IGPWidgetStackerImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"

// note [merging]
// The widget of the inner tree that matches the source (FindChild by the source's id, or by
// its name) takes the source's flag bits (CopyFlags); then each child of the source, in
// order, is merged the same way into that widget's match for it, or, without one, moved
// there: taken out of the source first, since a widget has one owner. An arrangement is
// asked once at the end. Nothing happens when no widget matches.

namespace {

constexpr char kOverlayPluginQuery[] = "plugin_name@" GP_WINDOW_QUERY_DOMAIN;
constexpr char kOverlayWindowQuery[] = "window_name@" GP_WINDOW_QUERY_DOMAIN;

// A missing window and a query without an answer both end as "", which AppendOverlayKeys treats as
// an absent field rather than a value to match.
std::string OverlayWindowText(WindowWidgetContext* window, const char* query)
{
    const char* text = window != nullptr && window->windowObject != nullptr
                           ? window->windowObject->QueryText(query)
                           : nullptr;
    return text != nullptr ? text : "";
}

// Stands in the window field of the numeric keys. A root widget with id 0 still gives "0", a
// present field; only a missing root gives "".
std::string OverlayRootId(WindowWidgetContext* window)
{
    IGPWidgetImpl* top = window != nullptr && window->rootSeat ? window->rootSeat->GetWidget() : nullptr;
    return top != nullptr ? std::to_string(top->GetId()) : std::string();
}

// The stacked widgets' path with each component followed by "/", as location paths read: an
// unnamed widget alone is "/", no widget at all "".
std::string OverlayPath(ArrangeContext* context, bool byId)
{
    std::string text;
    const auto* stacker =
        context != nullptr ? static_cast<const IGPWidgetStackerImpl*>(context->stacker) : nullptr;
    // Returns before the slash is added, so that "no widget" stays an empty field and does not
    // turn into "/".
    if (stacker == nullptr || stacker->GetWidgets().empty())
        return text;
    WidgetStackPathText(stacker, text, byId);
    text += '/';
    return text;
}

// A source with id 0, or with no name, matches nothing, so MergeInto moves such a child whole
// instead of pairing it.
IGPWidgetImpl* FindMergeMatch(IGPWidgetImpl* within, IGPWidgetImpl* source, OverlayMatch match)
{
    if (match == OverlayMatch::ById)
        return source->GetId() != 0 ? within->FindChild(source->GetId(), nullptr, nullptr, 0) : nullptr;
    const char* name = source->GetName();
    return name != nullptr && name[0] != '\0' ? within->FindChild(0, name, nullptr, 0) : nullptr;
}

// A snapshot, because MergeInto removes children from the source while it loops. The references
// also keep a child alive between its removal and its insertion.
std::vector<RefPtr<IGPWidgetImpl>> MergeSourceChildren(IGPWidgetImpl* source)
{
    std::vector<RefPtr<IGPWidgetImpl>> children;
    FindChildWhere(source, [&children](IGPWidgetImpl* child) {
        children.emplace_back(child);
        return false;
    });
    return children;
}

// Matches are looked up afresh for each child, so of two source children with id 7 and no
// counterpart, the first is moved and the second can then pair with it.
void MergeInto(IGPWidgetImpl* target, IGPWidgetImpl* source, OverlayMatch match)
{
    target->CopyFlags(source);
    for (const RefPtr<IGPWidgetImpl>& child : MergeSourceChildren(source)) {
        if (IGPWidgetImpl* namesake = FindMergeMatch(target, child.Get(), match)) {
            MergeInto(namesake, child.Get(), match);
            continue;
        }
        source->RemoveChild(child.Get());
        target->InsertChild(child.Get(), false);
    }
}

} // namespace

CLOOverlay::CLOOverlay(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount)
{
}

CLOOverlay::~CLOOverlay()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (CGPOverlayManager* manager = registry != nullptr ? registry->GetOverlayManager() : nullptr)
        manager->Forget(this);
}

void CLOOverlay::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    Announce(context, Report::First);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
}

void CLOOverlay::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    CLQWidgetIncarnate::DoVertArrange(context, parent);
    Announce(context, Report::Second);
}

void CLOOverlay::Announce(ArrangeContext* context, Report report)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CGPOverlayManager* manager = registry != nullptr ? registry->GetOverlayManager() : nullptr;
    // Tested before any text is built, since every pass of every overlay comes through here.
    if (manager == nullptr || !manager->IsListening(this))
        return;
    WindowWidgetContext* window =
        context != nullptr && context->windowContext != nullptr ? context->windowContext : GetWindowContext();
    std::vector<std::string> keys;
    try {
        const std::string plugin = OverlayWindowText(window, kOverlayPluginQuery);
        // With plug-in "p", root id 3, path "1/2/" and id 7, the first key is "p::3:1/2/:7"; four
        // present fields give 16 keys.
        const OverlayKeyFields numeric{plugin, OverlayRootId(window), OverlayPath(context, true),
                                       std::to_string(GetId())};
        const OverlayKeyFields named{plugin, OverlayWindowText(window, kOverlayWindowQuery),
                                     OverlayPath(context, false), HasName() ? GetName() : ""};
        // The named keys follow the numeric ones in the same list. If either call runs out of
        // memory nothing is announced, so a partial list never reaches the manager.
        if (!AppendOverlayKeys("", numeric, keys) || !AppendOverlayKeys("n/", named, keys))
            return;
    } catch (const std::bad_alloc&) {
        return;
    }
    // The manager's call may lead to code that drops the last outside reference to the overlay.
    RefPtr<IGPWidgetImpl> protector(this);
    if (report == Report::First)
        manager->AnnounceFirst(keys, this);
    else
        manager->AnnounceSecond(keys, this);
}

void CLOOverlay::Merge(IGPWidgetImpl* source, OverlayMatch match)
{
    IGPWidgetImpl* inner = GetInnerWidget();
    if (source == nullptr || inner == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> held(source);
    // The source's root needs a counterpart too: without one, nothing of its tree is taken over.
    IGPWidgetImpl* target = FindMergeMatch(this, source, match);
    if (target == nullptr)
        return;
    MergeInto(target, source, match);
    RequestArrange();
}
