#include "common/patterns/IPATPrototypeImpl.h"

#include <new>
#include <string>

// note [registry names]
// The bag compares names without regard to case within a bucket, and its buckets keep case
// apart only usually: "gtb" and "GtB" share one. The registry keeps case exactly: a
// capital letter is stored as kCapital followed by its small letter, and kCapital itself
// doubled, so stored names hold no capitals and two of them match only when the names are
// spelled alike. Names without capitals, the painter keys among them, are stored as given.

namespace {

constexpr char kCapital = '\x01';

bool NeedsEscape(char c)
{
    return (c >= 'A' && c <= 'Z') || c == kCapital;
}

// The name as the bag keeps it; see note [registry names]. Null for a null name, and when
// memory for the escaped form runs out.
class StoredName
{
public:
    explicit StoredName(const char* name) : m_name(name)
    {
        if (name == nullptr)
            return;
        const char* c = name;
        while (*c != 0 && !NeedsEscape(*c))
            ++c;
        if (*c != 0)
            m_name = Escape(name);
    }

    const char* Get() const { return m_name; }

private:
    const char* Escape(const char* name)
    {
        try {
            for (const char* c = name; *c != 0; ++c) {
                if (NeedsEscape(*c)) {
                    m_escaped += kCapital;
                    m_escaped += *c == kCapital ? kCapital : static_cast<char>(*c - 'A' + 'a');
                } else {
                    m_escaped += *c;
                }
            }
            return m_escaped.c_str();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    const char* m_name;
    std::string m_escaped;
};

} // namespace

void IPATPrototypeImpl::RegisterPrototype(const char* name, IQXVObject* object)
{
    m_entries.SetObject(StoredName(name).Get(), object);
}

void IPATPrototypeImpl::RegisterFactory(const char* name, PATFactoryFunction factory)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(factory);
    m_entries.SetUInt64(StoredName(name).Get(), &address);
}

void IPATPrototypeImpl::Unregister(const char* name)
{
    m_entries.Remove(StoredName(name).Get());
}

PATFactoryFunction IPATPrototypeImpl::FindFactory(const char* name)
{
    // An object, or no name, reads as no text: 0.
    const auto address = static_cast<uintptr_t>(m_entries.GetUInt64(StoredName(name).Get()));
    return reinterpret_cast<PATFactoryFunction>(address);
}

IQXVObject* IPATPrototypeImpl::FindPrototype(const char* name)
{
    return m_entries.GetObject(StoredName(name).Get());
}

IQXVObject* IPATPrototypeImpl::Create(const char* name, uintptr_t argument)
{
    if (PATFactoryFunction factory = FindFactory(name))
        return factory(argument);
    if (IQXVObject* prototype = FindPrototype(name))
        return prototype->Clone(static_cast<uint32_t>(argument));
    return nullptr;
}
