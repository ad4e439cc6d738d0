/*
 * Makes the registry underneath blind to letter case: each override folds the name and calls the
 * same method of the base, so registration and look-up meet on one spelling. A static holder keeps
 * the single registry.
 */
#include "data/library/CDataAccessDynamicObjs.h"

#include <new>
#include <string>

namespace {

// The name with ASCII letters folded to lower case; null stays null. Folding never
// lengthens a name, so the copy is the only allocation.
class FoldedTypeName
{
public:
    // The flag keeps a null name apart from an empty one, which the string alone could not do.
    explicit FoldedTypeName(const char* name) : m_isNull(name == nullptr)
    {
        if (name == nullptr)
            return;
        m_name = name;
        for (char& c : m_name) {
            // Independent of the locale; bytes outside A to Z stay as they are, so "ÄB" and "äb"
            // remain two names.
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
    }

    const char* Get() const { return m_isNull ? nullptr : m_name.c_str(); }

private:
    bool m_isNull;
    std::string m_name;
};

// Holds the registry's one reference until the library is unloaded.
struct DataAccessRegistryHolder
{
    CDataAccessDynamicObjs* registry = new (std::nothrow) CDataAccessDynamicObjs();
    DataAccessRegistryHolder() = default;
    DataAccessRegistryHolder(const DataAccessRegistryHolder&) = delete;
    DataAccessRegistryHolder& operator=(const DataAccessRegistryHolder&) = delete;
    ~DataAccessRegistryHolder()
    {
        if (registry != nullptr)
            registry->Release();
    }
};

} // namespace

void CDataAccessDynamicObjs::RegisterPrototype(const char* name, IQXVObject* object)
{
    // The folded temporary lives until this statement ends, so its pointer is good for the whole
    // call.
    IPATPrototypeImpl::RegisterPrototype(FoldedTypeName(name).Get(), object);
}

void CDataAccessDynamicObjs::RegisterFactory(const char* name, PATFactoryFunction factory)
{
    IPATPrototypeImpl::RegisterFactory(FoldedTypeName(name).Get(), factory);
}

void CDataAccessDynamicObjs::Unregister(const char* name)
{
    IPATPrototypeImpl::Unregister(FoldedTypeName(name).Get());
}

PATFactoryFunction CDataAccessDynamicObjs::FindFactory(const char* name)
{
    return IPATPrototypeImpl::FindFactory(FoldedTypeName(name).Get());
}

IQXVObject* CDataAccessDynamicObjs::FindPrototype(const char* name)
{
    return IPATPrototypeImpl::FindPrototype(FoldedTypeName(name).Get());
}

IQXVObject* CDataAccessDynamicObjs::Create(const char* name, uintptr_t argument)
{
    return IPATPrototypeImpl::Create(FoldedTypeName(name).Get(), argument);
}

CDataAccessDynamicObjs* GetDataAccessRegistry()
{
    // The holder is built once, so a failed allocation is not tried again and later calls answer
    // null too.
    static DataAccessRegistryHolder holder;
    return holder.registry;
}
