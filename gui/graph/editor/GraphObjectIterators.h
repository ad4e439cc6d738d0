#pragma once

#include "GP/IGPGraphObjectIterator.h"
#include "gui/graph/editor/GraphListEntry.h"

// A walk over a ring of entries from its sentinel, forward (first to last) or backward,
// skipping objects marked deleted. Starts at the first object of its direction. The ring
// must outlive the iterator.
template <typename Entry> class CGraphRingIterator final : public IGPGraphObjectIterator
{
public:
    CGraphRingIterator(Entry* sentinel, bool forward) : m_sentinel(sentinel), m_forward(forward) { First(); }

    void First() override
    {
        m_current = m_forward ? m_sentinel->next : m_sentinel->previous;
        SkipDeleted();
    }
    void Next() override
    {
        if (m_current == m_sentinel)
            return;
        Step();
        SkipDeleted();
    }
    bool IsEnd() override { return m_current == m_sentinel; }
    IGPGraphObject* GetCurrent() override { return IsEnd() ? nullptr : ObjectOf(m_current); }
    void* GetPosition() override { return m_current; }
    void SetPosition(void* position) override
    {
        m_current = position != nullptr ? static_cast<Entry*>(position) : m_sentinel;
    }
    void Destroy() override { delete this; }

private:
    ~CGraphRingIterator() override = default;

    static IGPGraphObject* ObjectOf(CGraphListEntry* entry) { return entry->object.Get(); }
    static IGPGraphObject* ObjectOf(CGraphSelectionEntry* entry) { return entry->member->object.Get(); }

    void Step() { m_current = m_forward ? m_current->next : m_current->previous; }
    void SkipDeleted()
    {
        while (m_current != m_sentinel) {
            IGPGraphObject* object = ObjectOf(m_current);
            if (object == nullptr || !object->IsDeleted())
                return;
            Step();
        }
    }

    Entry* m_sentinel; // owned by the list or selection walked
    Entry* m_current = nullptr;
    bool m_forward;
};

using IGPGraphSublistIterator = CGraphRingIterator<CGraphListEntry>;
using IGPGraphSelectionIterator = CGraphRingIterator<CGraphSelectionEntry>;
