/*
 * Recycles counted objects through one stack of spares per kind: Take pops the newest or falls
 * back to CreateObject, and Give pushes or falls back to DiscardObject. The caller's reference
 * moves with the object, so keeping a spare changes no count.
 */
#include "gui/painting/pool/CLQObjectPool.h"

#include <cstddef>
#include <new>

#include "QXV/IQXVObject.h"

CLQObjectPool::CLQObjectPool(uint8_t kinds) : m_spares(kinds) {}

CLQObjectPool::~CLQObjectPool()
{
    DiscardAll();
}

IQXVObject* CLQObjectPool::CreateObject(uint8_t)
{
    return nullptr;
}

void CLQObjectPool::DiscardObject(uint8_t, IQXVObject* object)
{
    if (object != nullptr)
        object->Release();
}

IQXVObject* CLQObjectPool::Take(uint8_t kind)
{
    if (kind >= m_spares.size() || m_spares[kind].empty())
        return CreateObject(kind);
    IQXVObject* spare = m_spares[kind].back();
    m_spares[kind].pop_back();
    return spare;
}

void CLQObjectPool::Give(uint8_t kind, IQXVObject* object)
{
    if (object == nullptr)
        return;
    if (kind < m_spares.size() && m_spares[kind].size() < kLimit) {
        try {
            // A push_back that throws leaves the stack as it was, so the object is discarded
            // exactly once.
            m_spares[kind].push_back(object);
            return;
        } catch (const std::bad_alloc&) {
            // Not kept: discarded below.
        }
    }
    DiscardObject(kind, object);
}

uint16_t CLQObjectPool::GetSpareCount(uint8_t kind) const
{
    return kind < m_spares.size() ? static_cast<uint16_t>(m_spares[kind].size()) : 0;
}

void CLQObjectPool::DiscardAll()
{
    for (size_t kind = 0; kind < m_spares.size(); ++kind) {
        std::vector<IQXVObject*> spares;
        // Emptied before the discards, so a release that calls Take or Give cannot change the
        // vector being walked.
        spares.swap(m_spares[kind]);
        for (IQXVObject* spare : spares)
            DiscardObject(static_cast<uint8_t>(kind), spare);
    }
}
