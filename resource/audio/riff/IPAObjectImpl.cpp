/*
 * Finishing climbs the container chain, each container deciding in its own Finish whether it is
 * complete too.
 */
#include "resource/audio/riff/IPAObjectImpl.h"

bool IPAObjectImpl::Consume(const uint8_t*, uint32_t, PAObjectCursor& cursor)
{
    cursor.chunkComplete = true;
    return true;
}

void IPAObjectImpl::Finish(IPAObject*& current)
{
    current = m_container;
    if (m_container == nullptr)
        return;
    // Credited before the container's Finish, which may compare the sum with its size; widened
    // first, since 8 + 0xFFFFFFFF would wrap in 32 bits.
    m_container->OnChildDone(uint64_t{m_headerSize} + m_size);
    m_container->Finish(current);
}
