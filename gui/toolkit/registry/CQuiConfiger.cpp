#include "gui/toolkit/registry/CQuiConfiger.h"

#include "common/values/StoredName.h"

// Handler addresses go through uintptr_t both ways, so they read back whole at either
// word size; names keep their letter case (see note [registry names]).

namespace {

uint64_t AddressOf(CLQBDPropBag& table, const char* name)
{
    return name != nullptr ? table.GetUInt64(StoredName(name).Get()) : 0;
}

template <typename Handler> void StoreHandler(CLQBDPropBag& table, const char* name, Handler handler)
{
    if (name == nullptr)
        return;
    const uint64_t address = reinterpret_cast<uintptr_t>(handler);
    table.SetUInt64(StoredName(name).Get(), &address);
}

template <typename Handler> Handler HandlerAt(CLQBDPropBag& table, const char* name)
{
    return reinterpret_cast<Handler>(static_cast<uintptr_t>(AddressOf(table, name)));
}

} // namespace

CQuiConfiger::CQuiConfiger(QuiCreator creator) : m_creator(creator) {}

bool CQuiConfiger::HasProperty(const char* name)
{
    return AddressOf(m_properties, name) != 0;
}

bool CQuiConfiger::HasMethod(const char* name)
{
    return AddressOf(m_methods, name) != 0;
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
    const auto handler = HandlerAt<QuiPropertyHandler>(m_properties, name);
    return handler != nullptr ? handler(control, value, extra) : kCallNoProperty;
}

int CQuiConfiger::CallMethod(const char* name, IQuiControl* control, IBDValueList* arguments,
                             IBDValue* result, uintptr_t extra)
{
    const auto handler = HandlerAt<QuiMethodHandler>(m_methods, name);
    return handler != nullptr ? handler(control, arguments, result, extra) : kCallNoMethod;
}
