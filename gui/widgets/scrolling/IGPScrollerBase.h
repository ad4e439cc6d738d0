#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "GP/IGPScroller.h"

// The observer list of a scroller and the operations that do nothing by default. Observers
// are borrowed; the destructor tells each to forget the scroller so none keeps a pointer to
// freed memory.
class IGPScrollerBase : public IGPScroller
{
public:
    IGPScrollerBase() = default;
    IGPScrollerBase(const IGPScrollerBase&) = delete;
    IGPScrollerBase& operator=(const IGPScrollerBase&) = delete;
    ~IGPScrollerBase() override;

    void AddObserver(IGPScrollController* observer) override;
    void RemoveObserver(IGPScrollController* observer) override;
    void ReceiveValue(const void*, int32_t, float, int32_t) override {}
    void ReceiveObject(void*) override {}
    void OnChildRangeChanged(IGPScroller*, ArrangeContext*, int32_t, int32_t, int32_t, int32_t) override {}
    void OnChildPositionChanged(IGPScroller*, int32_t, float, float, const void*, int32_t) override {}
    void ReceivePair(void*, void*) override {}
    void ReceiveValues(void*, void*, void*, void*) override {}

protected:
    // Calls tell on every observer, newest first, from a copy: an observer may remove itself
    // or another while told, and one removed meanwhile is not told.
    template <typename Tell> void TellObservers(Tell tell)
    {
        // Most scrollers have a few observers: their copy stays on the stack, since a
        // broadcast tells every scroller of a controller on each step.
        constexpr size_t kOnStack = 8;
        const size_t count = m_observers.size();
        if (count == 1) {
            // Nothing can leave the list before its only observer is told.
            tell(m_observers.front());
            return;
        }
        IGPScrollController* few[kOnStack];
        std::vector<IGPScrollController*> many;
        IGPScrollController** snapshot = few;
        if (count > kOnStack) {
            many.assign(m_observers.begin(), m_observers.end());
            snapshot = many.data();
        } else {
            std::copy(m_observers.begin(), m_observers.end(), few);
        }
        const uint32_t changes = m_observerChanges;
        for (size_t index = count; index-- > 0;) {
            IGPScrollController* observer = snapshot[index];
            if (changes == m_observerChanges || IsObserver(observer))
                tell(observer);
        }
    }
    bool IsObserver(IGPScrollController* observer) const;

private:
    // Newest last. Borrowed.
    std::vector<IGPScrollController*> m_observers;
    uint32_t m_observerChanges = 0;
};
