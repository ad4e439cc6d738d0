#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "PAT/IPATPrototype.h"
#include "common/patterns/IPATPrototypeImpl.h"

class CExTextElement;

// The process-wide registry that makes a font attribute element from its kind number
// alone; its entries are factories keyed by the kind in decimal.
class CExTextDynamicObjs final : public IPATPrototypeImpl
{
public:
    // The element of the kind with the four values (the low and high words of the two
    // values SetValues takes; texts travel as pointer-sized values in a and b, c and d);
    // owned by the caller. Null for a kind without an entry or when memory runs out.
    CExTextElement* CreateElement(int32_t kind, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // The decimal key of a kind, read as a signed 16-bit number, into a buffer of at least
    // kKeySize bytes.
    static constexpr size_t kKeySize = 128;
    static const char* FormatKey(int32_t kind, char* buffer);
};

// The registry, made once on first call under a thread-safe one-time initialisation and
// destroyed at process exit; null only when memory ran out.
CExTextDynamicObjs* GetElementRegistry();

// Registers a factory for a kind while the library loads; the entry stays until the
// registry goes.
class ElementRegistration
{
public:
    ElementRegistration(int32_t kind, PATFactoryFunction factory) noexcept;
    ElementRegistration(const ElementRegistration&) = delete;
    ElementRegistration& operator=(const ElementRegistration&) = delete;
    ~ElementRegistration() = default;
};

// The factory of the neutral attribute element of the class (its default constructor).
template <typename Element> IQXVObject* MakeNeutralElement(uintptr_t)
{
    return new (std::nothrow) Element();
}
