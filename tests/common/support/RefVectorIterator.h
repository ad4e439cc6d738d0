#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/object/CLQObjectIterator.h"
#include "common/object/RefPtr.h"

// The child iterator of the tests' tree nodes: walks a vector of counted objects that the
// node owns and keeps unchanged while the iterator lives.
class RefVectorIterator final : public CLQObjectIterator
{
public:
    explicit RefVectorIterator(const std::vector<RefPtr<IQXVObject>>& items) : m_items(items) {}
    void First(uint32_t) override { m_position = 0; }
    void Next() override { ++m_position; }
    bool IsEnd(uint32_t) override { return m_position >= m_items.size(); }
    void* GetCurrent() override { return IsEnd(0) ? nullptr : m_items[m_position].Get(); }

private:
    const std::vector<RefPtr<IQXVObject>>& m_items; // not owned
    size_t m_position = m_items.size();
};
