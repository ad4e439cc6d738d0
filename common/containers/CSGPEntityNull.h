#pragma once

#include <cstdint>

#include "common/containers/CSGPEntity.h"

// The usual terminator of an entity list: an entity with a kind number and an owner.
class CSGPEntityNull : public CSGPEntity
{
public:
    // The kind number of list terminators.
    static constexpr int32_t kListTerminator = -1;

    explicit CSGPEntityNull(int32_t kind) : m_kind(kind) {}

    bool IsKind(int32_t kind) override { return kind == m_kind; }
    // The owner, or the terminator itself when it has none.
    CSGPEntity* GetOwner() override { return m_owner != nullptr ? m_owner : this; }
    void SetOwner(CSGPEntity* owner) override { m_owner = owner; }

private:
    int32_t m_kind;
    CSGPEntity* m_owner = nullptr; // not owned
};
