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
        if (m_onlyObserver != nullptr) {
            // Nothing can leave the list before its only observer is told, and a broadcast
            // tells each scroller's one observer: the copy stays out of this path.
            tell(m_onlyObserver);
            return;
        }
        // A copy takes the address, so that the path above keeps its captures in registers.
        Tell held = tell;
        TellEachObserver(
            [](IGPScrollController* observer, void* context) { (*static_cast<Tell*>(context))(observer); },
            &held);
    }
    // The observer when there is exactly one, else null.
    IGPScrollController* OnlyObserver() const { return m_onlyObserver; }
    bool HasObservers() const { return !m_observers.empty(); }
    // TellObservers for any number of observers; context is passed on to tell.
    void TellEachObserver(void (*tell)(IGPScrollController* observer, void* context), void* context);
    bool IsObserver(IGPScrollController* observer) const;

private:
    // Newest last. Borrowed.
    std::vector<IGPScrollController*> m_observers;
    uint32_t m_observerChanges = 0;
    // The observer while there is exactly one, else null: a broadcast reads it for every
    // scroller it moves.
    IGPScrollController* m_onlyObserver = nullptr;
};
