/*
 * Turns values into 16-bit indexes and back: 0 means no value, 1 to m_capacity - 2 name distinct
 * values in a direct table, and m_capacity - 1 sends the lookup to an extension array sorted by
 * owner key and key byte. GetIndex fills the direct table before it uses the extension, and
 * GetValue splits on the index the same way, so it needs the owner key and key byte that were
 * given to GetIndex. ReleaseIndex and RemoveOwner drop extension nodes only; direct entries stay
 * until Clear or destruction.
 */
#include "common/containers/CLQIndexedDataT.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

template <typename T> constexpr CVarArray::Width WidthOf()
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8,
                  "the direct table keeps 1-, 2-, 4- or 8-byte values");
    return static_cast<CVarArray::Width>(sizeof(T));
}

} // namespace

template <typename T>
CLQIndexedDataT<T>::CLQIndexedDataT(uint16_t capacity)
    : m_capacity(std::max(capacity, kMinCapacity)), m_direct(WidthOf<T>()), m_extension(CompareNodes)
{
}

template <typename T> CLQIndexedDataT<T>::~CLQIndexedDataT()
{
    // The array frees only its buffer of pointers, so the nodes are deleted here.
    for (int32_t i = 0; i < m_extension.GetCount(); ++i)
        delete m_extension.GetAt(i);
}

template <typename T> void CLQIndexedDataT<T>::Clear()
{
    // Working from the end leaves RemoveAt no tail to shift.
    while (m_extension.GetCount() > 0) {
        const int32_t last = m_extension.GetCount() - 1;
        delete m_extension.GetAt(last);
        (void)m_extension.RemoveAt(last);
    }
    VarArrayFree(&m_direct);
}

template <typename T>
int CLQIndexedDataT<T>::CompareNodes(ExtensionNode* const* key, ExtensionNode* const* element)
{
    const ExtensionNode& a = **key;
    const ExtensionNode& b = **element;
    // The owner key decides first: owner 5 with byte 200 sorts before owner 6 with byte 1.
    if (a.m_ownerKey != b.m_ownerKey)
        return a.m_ownerKey < b.m_ownerKey ? -1 : 1;
    return (a.m_keyByte > b.m_keyByte) - (a.m_keyByte < b.m_keyByte);
}

template <typename T>
typename CLQIndexedDataT<T>::ExtensionNode* CLQIndexedDataT<T>::FindExtension(uintptr_t ownerKey,
                                                                              uint8_t keyByte) const
{
    // A stack node serves as the search key; CompareNodes ignores its value.
    ExtensionNode probe{ownerKey, keyByte, T{}};
    ExtensionNode* key = &probe;
    int32_t position = 0;
    return m_extension.FindSorted(&key, &position) ? m_extension.GetAt(position) : nullptr;
}

template <typename T>
uint16_t CLQIndexedDataT<T>::GetIndex(const T* value, uintptr_t ownerKey, uint8_t keyByte)
{
    if (value == nullptr)
        return 0;
    // The direct table is read in place: it holds at most C - 2 values of T's width.
    const T* direct = reinterpret_cast<const T*>(m_direct.m_buffer);
    // Equal values share one index, whoever owns them, at the cost of a linear scan.
    for (int32_t i = 0; i < m_direct.m_count; ++i) {
        if (std::memcmp(&direct[i], value, sizeof(T)) == 0)
            return static_cast<uint16_t>(i + 1);
    }
    // With m_capacity at 1000, the direct table takes 998 values, indexes 1 to 998, and 999 stays
    // reserved for the extension.
    if (m_direct.m_count < m_capacity - 2) {
        const int32_t position = VarArrayAdd(&m_direct, static_cast<int64_t>(*value));
        return position < 0 ? 0 : static_cast<uint16_t>(position + 1);
    }
    return StoreExtension(*value, ownerKey, keyByte);
}

template <typename T>
uint16_t CLQIndexedDataT<T>::StoreExtension(const T& value, uintptr_t ownerKey, uint8_t keyByte)
{
    const auto reserved = static_cast<uint16_t>(m_capacity - 1);
    // An owner key and key byte hold one extension value, so a second store replaces the first.
    if (ExtensionNode* node = FindExtension(ownerKey, keyByte)) {
        node->m_value = value;
        return reserved;
    }
    auto* node = new (std::nothrow) ExtensionNode{ownerKey, keyByte, value};
    // A negative answer means the array did not take the node, which is still owned here.
    if (node != nullptr && m_extension.InsertSorted(&node) < 0)
        delete node;
    return reserved;
}

template <typename T>
T CLQIndexedDataT<T>::GetValue(uint16_t index, const T* defaultValue, uintptr_t ownerKey,
                               uint8_t keyByte) const
{
    const T fallback = defaultValue != nullptr ? *defaultValue : T{};
    if (index == 0)
        return fallback;
    if (index >= m_capacity - 1) {
        const ExtensionNode* node = FindExtension(ownerKey, keyByte);
        return node != nullptr ? node->m_value : fallback;
    }
    // Indexes are one-based, so with 3 entries index 3 is the last valid one.
    if (index > m_direct.m_count)
        return fallback;
    return static_cast<T>(VarArrayGet(&m_direct, index - 1));
}

template <typename T>
void CLQIndexedDataT<T>::ReleaseIndex(uint16_t index, uintptr_t ownerKey, uint8_t keyByte)
{
    // A direct entry may be shared by other holders of the same index, so it is left in place.
    if (index < m_capacity - 1)
        return;
    ExtensionNode probe{ownerKey, keyByte, T{}};
    ExtensionNode* key = &probe;
    int32_t position = 0;
    if (!m_extension.FindSorted(&key, &position))
        return;
    // Deleting before the removal works because RemoveAt goes by position and never looks into the
    // node.
    delete m_extension.GetAt(position);
    (void)m_extension.RemoveAt(position);
}

template <typename T> int32_t CLQIndexedDataT<T>::RemoveOwner(uintptr_t ownerKey)
{
    // The nodes are sorted by owner key, then key byte: the owner's entries form one run,
    // which starts at the lower bound of its lowest key byte.
    ExtensionNode probe{ownerKey, 0, T{}};
    ExtensionNode* key = &probe;
    // FindSorted leaves this 0 when the array has no buffer, and the loop then ends at once.
    int32_t first = 0;
    (void)m_extension.FindSorted(&key, &first);
    int32_t removed = 0;
    // first stays put, since each removal shifts the next node into its place.
    while (first < m_extension.GetCount() && m_extension.GetAt(first)->m_ownerKey == ownerKey) {
        delete m_extension.GetAt(first);
        (void)m_extension.RemoveAt(first);
        ++removed;
    }
    return removed;
}

// The member bodies are visible only here, so another value type needs its own instantiation line.
template class CLQIndexedDataT<int32_t>;
