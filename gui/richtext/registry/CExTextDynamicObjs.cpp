/*
 * Makes text elements from a kind number through factories stored under a text key.
 * ElementRegistration objects fill the registry, and CreateElement later looks up the same key,
 * since both sides build it with FormatKey. Whoever calls GetElementRegistry first creates the
 * registry, so registrations need no set order among themselves.
 */
#include "gui/richtext/registry/CExTextDynamicObjs.h"

#include <cstdio>
#include <mutex>
#include <new>

#include "gui/richtext/elements/CExTextElement.h"

namespace {

// Holds the registry's one reference until the process exits.
struct ElementRegistryHolder
{
    CExTextDynamicObjs* registry = nullptr;
    ~ElementRegistryHolder()
    {
        if (registry != nullptr)
            registry->Release();
    }
};

ElementRegistryHolder g_elementRegistry;
std::once_flag g_elementRegistryOnce;

// The high word is widened before the shift, as shifting a 32-bit value by 32 is undefined. Low 2
// and high 1 give 0x100000002.
int64_t JoinWords(uint32_t low, uint32_t high)
{
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

} // namespace

const char* CExTextDynamicObjs::FormatKey(int32_t kind, char* buffer)
{
    // Only the low 16 bits count: 65537 gives "1", the same entry as kind 1.
    std::snprintf(buffer, kKeySize, "%d", static_cast<int>(static_cast<int16_t>(kind)));
    return buffer;
}

CExTextElement* CExTextDynamicObjs::CreateElement(int32_t kind, uint32_t a, uint32_t b, uint32_t c,
                                                  uint32_t d)
{
    char key[kKeySize] = {};
    IQXVObject* made = Create(FormatKey(kind, key), 0);
    if (made == nullptr)
        return nullptr;
    // Every entry of this registry makes a text element; an object of any other class is
    // no answer, and elements are deleted rather than released.
    auto* element = dynamic_cast<CExTextElement*>(made);
    if (element == nullptr) {
        made->Release();
        return nullptr;
    }
    element->SetValues(JoinWords(a, b), JoinWords(c, d));
    return element;
}

CExTextDynamicObjs* GetElementRegistry()
{
    // The one-time call is not repeated after a failed allocation, so the answer then stays null.
    std::call_once(g_elementRegistryOnce,
                   [] { g_elementRegistry.registry = new (std::nothrow) CExTextDynamicObjs(); });
    return g_elementRegistry.registry;
}

ElementRegistration::ElementRegistration(int32_t kind, PATFactoryFunction factory) noexcept
{
    CExTextDynamicObjs* registry = GetElementRegistry();
    if (registry == nullptr)
        return;
    char key[CExTextDynamicObjs::kKeySize] = {};
    registry->RegisterFactory(CExTextDynamicObjs::FormatKey(kind, key), factory);
}
