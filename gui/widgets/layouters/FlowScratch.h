#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// A working vector of the flow engine that keeps its storage for the next pass. A row of
// many seats grows its working lists again on every pass, and the first writes to fresh
// pages cost more than the flow's own work; so one spare vector per kind waits in a slot
// between passes. A pass takes the spare when it is free and gives it back empty; a nested
// pass (or any other taker while the spare is out) works on a vector of its own; kind
// tells apart the lists of one element type. Storage past kFlowScratchKept elements is not
// kept.
inline constexpr size_t kFlowScratchKept = size_t{1} << 18;

template <typename T, int kind> class FlowScratch
{
public:
    FlowScratch()
    {
        if (std::vector<T>* spare = Slot().exchange(nullptr, std::memory_order_acquire)) {
            m_items = std::move(*spare);
            delete spare;
        }
    }
    ~FlowScratch()
    {
        m_items.clear();
        if (m_items.capacity() == 0 || m_items.capacity() > kFlowScratchKept)
            return;
        auto* kept = new (std::nothrow) std::vector<T>(std::move(m_items));
        if (kept == nullptr)
            return;
        delete Slot().exchange(kept, std::memory_order_acq_rel);
    }
    FlowScratch(const FlowScratch&) = delete;
    FlowScratch& operator=(const FlowScratch&) = delete;

    std::vector<T>& Items() { return m_items; }
    const std::vector<T>& Items() const { return m_items; }

private:
    // The spare, freed with the library.
    struct SpareSlot
    {
        std::atomic<std::vector<T>*> spare{nullptr};
        ~SpareSlot() { delete spare.exchange(nullptr); }
    };
    static std::atomic<std::vector<T>*>& Slot()
    {
        static SpareSlot slot;
        return slot.spare;
    }

    std::vector<T> m_items;
};
