#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/support/TestSeats.h"

// A layout that keeps its seats in a seat list: removing a seat takes it out of the list,
// inserting after a seat links the new one behind it. It records the seats it was asked to
// remove.
class ListLayout : public TestWidget
{
public:
    explicit ListLayout(uint8_t direction = 6) : m_direction(direction) {}

    // A new node at the end holding the widget (may be null).
    CWidgetSeatListNode* Add(IGPWidgetImpl* widget = nullptr);
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    void InsertSeatAfter(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* newcomer) override;
    uint8_t GetOwnDirection() override { return m_direction; }
    bool IsContainer() override { return true; }
    int32_t GetSeatCount() override { return m_list.GetCount(); }
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
    }

    CWidgetSeatList m_list;
    int32_t m_size[2] = {0, 0};
    uint8_t m_direction;
    std::vector<IGPWidgetSeatImpl*> m_removed;

protected:
    ~ListLayout() override { m_list.RemoveAll(true); }
};

// A widget that logs the list hooks it is asked, answers OnNeighbourLeaving as set, breaks
// when given a split state to hand out, and draws when told to.
class ListLeaf : public RecordingWidget
{
public:
    explicit ListLeaf(std::vector<std::string>* log = nullptr, const char* name = "")
        : m_shared(log), m_name(name)
    {
    }

    void OnSeatLeaving(IGPWidgetSeatImpl*) override { Note("leaving"); }
    bool OnNeighbourLeaving(IGPWidgetSeatImpl*) override
    {
        Note("neighbour");
        return m_acceptsNeighbour;
    }
    IQXVObject* BreakAt(uintptr_t limit, uintptr_t, uintptr_t) override;
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        ++m_measures;
        *width = m_size[0];
        *height = m_size[1];
    }
    bool Draw(IGPSurface*, WidgetDrawContext*) override { return m_draws; }
    void OnStateChanged(uint32_t code, uint32_t, uint32_t) override { m_states.push_back(code); }
    bool IsTransparent() const { return m_transparent; }

    std::vector<std::string>* m_shared;
    std::string m_name;
    bool m_acceptsNeighbour = false;
    RefPtr<IQXVObject> m_split; // handed out (with a reference) by BreakAt when set
    uintptr_t m_limit = 0;
    int32_t m_size[2] = {0, 0};
    int m_measures = 0;
    bool m_draws = false;
    bool m_transparent = false;
    std::vector<uint32_t> m_states;

private:
    void Note(const char* what)
    {
        if (m_shared != nullptr)
            m_shared->push_back(m_name + ":" + what);
    }
};

// A counted object that counts its references.
class CountedState final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override
    {
        const int count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

    int m_count = 1;
};
