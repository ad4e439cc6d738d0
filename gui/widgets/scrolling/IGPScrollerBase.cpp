/*
 * Keeps a scroller's observers and calls them newest first. Adding and removing also refresh the
 * single-observer shortcut, which must match the list after every change. Telling works from a
 * copy, and a counter raised only by removals decides whether that copy must be checked against
 * the list.
 */
#include "gui/widgets/scrolling/IGPScrollerBase.h"

#include <algorithm>
#include <utility>

#include "GP/IGPScrollController.h"

IGPScrollerBase::~IGPScrollerBase()
{
    // Emptied first, so an observer that calls RemoveObserver while told finds nothing to erase
    // and the loop's iterators stay valid.
    std::vector<IGPScrollController*> observers = std::exchange(m_observers, {});
    m_onlyObserver = nullptr;
    for (auto it = observers.rbegin(); it != observers.rend(); ++it)
        (*it)->OnScrollerGone(this);
}

void IGPScrollerBase::AddObserver(IGPScrollController* observer)
{
    if (observer == nullptr)
        return;
    m_observers.push_back(observer);
    m_onlyObserver = m_observers.size() == 1 ? observer : nullptr;
}

void IGPScrollerBase::RemoveObserver(IGPScrollController* observer)
{
    // Erases only the newest matching entry: an observer added twice stays listed once.
    for (size_t i = m_observers.size(); i-- > 0;) {
        if (m_observers[i] == observer) {
            m_observers.erase(m_observers.begin() + static_cast<std::ptrdiff_t>(i));
            ++m_observerChanges;
            m_onlyObserver = m_observers.size() == 1 ? m_observers.front() : nullptr;
            return;
        }
    }
}

void IGPScrollerBase::TellEachObserver(void (*tell)(IGPScrollController*, void*), void* context)
{
    // Most scrollers have a few observers: their copy stays on the stack.
    constexpr size_t kOnStack = 8;
    const size_t count = m_observers.size();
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
        // With A, B, C listed, if C removes A when told, the counter differs: B is found and told,
        // A is skipped.
        if (changes == m_observerChanges || IsObserver(observer))
            tell(observer, context);
    }
}

bool IGPScrollerBase::IsObserver(IGPScrollController* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}
