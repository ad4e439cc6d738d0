#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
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

// The seats of a bench container, each holding one child at a fixed rectangle. The children
// are unseated when the list goes, so that none keeps pointing at its gone owner.
class BenchSeatList
{
public:
    BenchSeatList() = default;
    BenchSeatList(const BenchSeatList&) = delete;
    BenchSeatList& operator=(const BenchSeatList&) = delete;
    ~BenchSeatList()
    {
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            seat->DetachChild();
            seat->ClearChild();
        }
    }

    void Add(IGPWidget2* owner, IGPWidgetImpl* child, const CGPRect& rect)
    {
        RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(owner, 1u);
        seat->SetOwnRect(rect);
        seat->SetWidget(child);
        m_seats.push_back(seat);
    }
    const std::vector<RefPtr<IGPWidgetSeatImpl>>& Seats() const { return m_seats; }

private:
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
};
