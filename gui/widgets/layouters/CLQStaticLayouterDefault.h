#pragma once

#include <cstdint>
#include <forward_list>

#include "gui/widgets/layouters/CLQTextLayouterDefault.h"

// The text layouter of static texts: it also collects the values the engine sends with code
// 24, newest first, until the engine's clear operation (which must be virtual in Engine).
template <typename Engine> class CLQStaticLayouterDefault : public CLQTextLayouterDefault<Engine>
{
public:
    using CLQTextLayouterDefault<Engine>::CLQTextLayouterDefault;

    static constexpr uint32_t kCollectCode = 24;

    // Only code 24 adds the value.
    void Collect(uint32_t code, int32_t value)
    {
        if (code == kCollectCode)
            m_collected.push_front(value);
    }

    void Clear() override
    {
        m_collected.clear();
        Engine::Clear();
    }

    const std::forward_list<int32_t>& GetCollected() const { return m_collected; }

private:
    std::forward_list<int32_t> m_collected;
};
