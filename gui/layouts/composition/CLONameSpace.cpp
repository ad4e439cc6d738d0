#include "gui/layouts/composition/CLONameSpace.h"

#include <string>
#include <string_view>

#include "GP/IGPWidgetStacker.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/names/WidgetNameScope.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [name-space search]
// With kind flags the plain child search answers. With a path, its first component (up to
// the first "/" or "\") is read as a decimal id for an id search, else as a name, and looked
// up in the own table; a name space found there goes on with the rest of the path, anything
// else answers null. Without a path the id or name is looked up in the own table and, when
// nothing is registered, the inner widget searches.

namespace {

struct NameSpacePathHead
{
    std::string head;
    std::string rest;
};

NameSpacePathHead TakeFirstComponent(std::string_view path)
{
    const size_t end = path.find_first_of("/\\");
    if (end == std::string_view::npos)
        return {std::string(path), std::string()};
    return {std::string(path.substr(0, end)), std::string(path.substr(end + 1))};
}

// A pushed widget stays on the stacker while it is alive in this scope.
class NameSpacePathEntry
{
public:
    NameSpacePathEntry(ArrangeContext* context, IGPWidget2* widget)
        : m_stacker(context != nullptr ? context->stacker : nullptr)
    {
        if (m_stacker != nullptr)
            m_stacker->Push(widget);
    }
    ~NameSpacePathEntry()
    {
        if (m_stacker == nullptr)
            return;
        if (IGPWidget2* popped = m_stacker->Pop())
            popped->Release();
    }
    NameSpacePathEntry(const NameSpacePathEntry&) = delete;
    NameSpacePathEntry& operator=(const NameSpacePathEntry&) = delete;

private:
    IGPWidgetStacker* m_stacker;
};

} // namespace

CLONameSpace::CLONameSpace(uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount)
{
}

// The inner subtree leaves the table before it goes, so that no entry names a widget that
// may outlive it.
CLONameSpace::~CLONameSpace()
{
    if (IGPWidgetImpl* inner = GetInnerWidget())
        m_names.RemoveSubtree(inner, m_lookupMode);
}

bool CLONameSpace::IsTypeOf(int type)
{
    return type == kKindNameSpace || CLQWidgetIncarnate::IsTypeOf(type);
}

void CLONameSpace::OnChildAttached(IGPWidgetImpl* newcomer)
{
    if (newcomer != nullptr)
        m_names.AddSubtree(newcomer, m_lookupMode);
}

void CLONameSpace::OnChildDetached(IGPWidgetImpl* widget)
{
    if (widget != nullptr)
        m_names.RemoveSubtree(widget, m_lookupMode);
}

void CLONameSpace::RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove)
{
    if (table == &m_names)
        CLQWidgetIncarnate::RegisterChildNames(table, mode, remove);
}

void CLONameSpace::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    WidgetLocation* location = request != nullptr ? request->location : nullptr;
    if (code == kRequestDescribeLocation && location != nullptr) {
        const std::string own[2] = {std::to_string(GetId()), HasName() ? GetName() : ""};
        for (int index = 0; index < 2; ++index) {
            const char* before = location->pathTexts[index];
            std::string text = before != nullptr ? before : "";
            text += own[index];
            text += '/';
            m_locationPaths[index] = std::move(text);
            location->pathTexts[index] = m_locationPaths[index].c_str();
        }
    }
    CLQWidgetIncarnate::BubbleRequest(code, request);
}

void CLONameSpace::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    NameSpacePathEntry entry(context, this);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
}

void CLONameSpace::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    NameSpacePathEntry entry(context, this);
    CLQWidgetIncarnate::DoVertArrange(context, parent);
}

IGPWidgetImpl* CLONameSpace::FindChild(uint32_t id, const char* name, const char* path, uint32_t flags)
{
    if (flags != 0)
        return IGPWidgetImpl::FindChild(id, name, path, flags);
    id &= kWidgetIdMask;
    if (path != nullptr && path[0] != '\0') {
        const NameSpacePathHead split = TakeFirstComponent(path);
        IGPWidgetImpl* found =
            id != 0 ? m_names.FindById(ParseWidgetId(split.head)) : m_names.FindByName(split.head.c_str());
        if (found == nullptr || !found->IsTypeOf(kKindNameSpace))
            return nullptr;
        return found->FindChild(id, id != 0 ? nullptr : name, split.rest.c_str(), 0);
    }
    if (IGPWidgetImpl* found = m_names.Find(id, name, id != 0 ? kNamesIds : kNamesNames))
        return found;
    IGPWidgetImpl* inner = GetInnerWidget();
    return inner != nullptr ? inner->FindChild(id, name, path, 0) : nullptr;
}
