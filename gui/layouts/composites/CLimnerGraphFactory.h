#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The shape factory of a free-drawing graph: the limner shapes in the mode given. Counted;
// made with one reference for its creator.
class CLimnerGraphFactory final : public CLQRefCountImpl<CLimnerGraphFactory, CLQObjectImpl<IQXVObject>>
{
public:
    explicit CLimnerGraphFactory(uint8_t mode) : m_mode(mode) {}
    uint8_t GetMode() const { return m_mode; }
    uint32_t GetRefCount() const { return m_count.GetCount(); }

private:
    friend class CLQRefCountImpl<CLimnerGraphFactory, CLQObjectImpl<IQXVObject>>;
    ~CLimnerGraphFactory() = default;

    CLQRefCount m_count{1};
    uint8_t m_mode;
};
