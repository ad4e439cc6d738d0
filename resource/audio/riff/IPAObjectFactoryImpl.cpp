/*
 * Turns chunk headers into objects by cloning the prototype registered for the identifier.
 * Register keeps the entries sorted and unique, which the binary search in FindPrototype relies
 * on. Create fills in the header fields before OnBegin, so that an override can read them.
 */
#include "resource/audio/riff/IPAObjectFactoryImpl.h"

#include <algorithm>
#include <new>

#include "resource/audio/riff/CPAObjectSkip.h"
#include "resource/images/LQLittleEndian.h"

IPAObject* IPAObjectFactoryImpl::Create(const uint8_t* header)
{
    const IPAObject* prototype = FindPrototype(ReadLe32(header));
    IPAObject* object = prototype != nullptr ? prototype->NewInstance() : new (std::nothrow) CPAObjectSkip();
    if (object == nullptr)
        return nullptr;
    Setup(object, header);
    object->OnBegin();
    return object;
}

bool IPAObjectFactoryImpl::AcceptsHeaderByte(uint32_t index, uint8_t byte) const
{
    // Only the first byte is tested: a zero pad byte is refused there, while the size bytes later
    // in the header may hold any value.
    return index != 0 || (byte >= 13 && byte <= 126);
}

void IPAObjectFactoryImpl::Setup(IPAObject* object, const uint8_t* header) const
{
    object->SetId(ReadLe32(header));
    object->SetSize(ReadLe32(header + 4));
    object->SetHeaderSize(8);
}

bool IPAObjectFactoryImpl::Register(const char* name, IPAObject* prototype)
{
    // Owned at once, so the early return and a failed insert both release the prototype.
    std::unique_ptr<IPAObject, PAObjectRelease> owned(prototype);
    if (name == nullptr || prototype == nullptr)
        return false;
    // Shorter names are padded with zero bytes: "ab" becomes 0x00006261.
    uint8_t bytes[4] = {};
    for (int i = 0; i < 4 && name[i] != '\0'; ++i)
        bytes[i] = static_cast<uint8_t>(name[i]);
    uint32_t id = ReadLe32(bytes);
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& entry, uint32_t key) { return entry.id < key; });
    try {
        // A repeated identifier replaces the earlier prototype, which is released.
        if (at != m_entries.end() && at->id == id)
            at->prototype = std::move(owned);
        else
            m_entries.insert(at, Entry{id, std::move(owned)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

const IPAObject* IPAObjectFactoryImpl::FindPrototype(uint32_t id) const
{
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& entry, uint32_t key) { return entry.id < key; });
    return at != m_entries.end() && at->id == id ? at->prototype.get() : nullptr;
}
