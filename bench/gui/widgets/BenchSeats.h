#pragma once

#include <cstdint>
#include <vector>

#include "common/object/CLQObjectIterator.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// What the layout benchmarks build rows from: a leaf of a fixed preferred size and an
// iterator over a vector of seats (borrowed; the vector outlives the iterator).

class FixedLeaf final : public IGPWidgetImpl
{
public:
    FixedLeaf(int32_t width, int32_t height) : IGPWidgetImpl(1), m_width(width), m_height(height) {}

    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }

private:
    int32_t m_width;
    int32_t m_height;
};

class SeatsIterator final : public CLQObjectIterator
{
public:
    explicit SeatsIterator(const std::vector<IGPWidgetSeatImpl*>& seats) : m_seats(seats) {}

    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_seats.size(); }
    void* GetCurrent() override { return static_cast<IQXVObject*>(m_seats[m_index]); }

private:
    const std::vector<IGPWidgetSeatImpl*>& m_seats;
    size_t m_index = 0;
};
