/*
 * Resets the entity's own two links; closing the ring around it is the list's work.
 */
#include "common/containers/CSGPEntity.h"

CSGPEntity::~CSGPEntity()
{
    m_previous = nullptr;
    m_next = nullptr;
}

void CSGPEntity::Unlink()
{
    m_previous = this;
    m_next = this;
}
