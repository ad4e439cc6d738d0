#include "gui/toolkit/registry/CQuiConfiger.h"

#include <algorithm>
#include <cstring>
#include <new>

// Names keep their letter case and are compared byte for byte (see note [registry names]);
// the tables are searched on every call by name, so they are kept sorted rather than
// escaped into a property bag.

namespace {

template <typename Handler>
typename CQuiConfiger::Table<Handler>::iterator LowerBound(CQuiConfiger::Table<Handler>& table,
                                                           const char* name)
{
    return std::lower_bound(table.begin(), table.end(), name, [](const auto& entry, const char* key) {
        return std::strcmp(entry.name.c_str(), key) < 0;
    });
}

template <typename Handler> Handler HandlerAt(CQuiConfiger::Table<Handler>& table, const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = LowerBound(table, name);
    return found != table.end() && found->name == name ? found->handler : nullptr;
}

template <typename Handler>
void StoreHandler(CQuiConfiger::Table<Handler>& table, const char* name, Handler handler)
{
    if (name == nullptr)
        return;
    const auto found = LowerBound(table, name);
    if (found != table.end() && found->name == name) {
        found->handler = handler;
        return;
    }
    try {
        table.insert(found, {name, handler});
    } catch (const std::bad_alloc&) {
        // Not added: the name stays unknown, as a call by name that finds nothing.
    }
}

} // namespace

CQuiConfiger::CQuiConfiger(QuiCreator creator) : m_creator(creator) {}

std::vector<std::string> CQuiConfiger::GetPropertyNames() const
{
    std::vector<std::string> names;
    names.reserve(m_properties.size());
    for (const Named<QuiPropertyHandler>& entry : m_properties)
        names.push_back(entry.name);
    return names;
}

bool CQuiConfiger::HasProperty(const char* name)
{
    return HandlerAt(m_properties, name) != nullptr;
}

bool CQuiConfiger::HasMethod(const char* name)
{
    return HandlerAt(m_methods, name) != nullptr;
}

void CQuiConfiger::AddProperty(const char* name, QuiPropertyHandler handler)
{
    StoreHandler(m_properties, name, handler);
}

void CQuiConfiger::AddMethod(const char* name, QuiMethodHandler handler)
{
    StoreHandler(m_methods, name, handler);
}

int CQuiConfiger::SetProperty(const char* name, IQuiControl* control, IBDValue* value, uintptr_t extra)
{
    const auto handler = HandlerAt(m_properties, name);
    return handler != nullptr ? handler(control, value, extra) : kCallNoProperty;
}

int CQuiConfiger::CallMethod(const char* name, IQuiControl* control, IBDValueList* arguments,
                             IBDValue* result, uintptr_t extra)
{
    const auto handler = HandlerAt(m_methods, name);
    return handler != nullptr ? handler(control, arguments, result, extra) : kCallNoMethod;
}
