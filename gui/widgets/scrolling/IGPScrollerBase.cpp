#include "gui/widgets/scrolling/IGPScrollerBase.h"

#include <algorithm>
#include <utility>

#include "GP/IGPScrollController.h"

IGPScrollerBase::~IGPScrollerBase()
{
    std::vector<IGPScrollController*> observers = std::exchange(m_observers, {});
    for (auto it = observers.rbegin(); it != observers.rend(); ++it)
        (*it)->OnScrollerGone(this);
}

void IGPScrollerBase::AddObserver(IGPScrollController* observer)
{
    if (observer != nullptr)
        m_observers.push_back(observer);
}

void IGPScrollerBase::RemoveObserver(IGPScrollController* observer)
{
    for (size_t i = m_observers.size(); i-- > 0;) {
        if (m_observers[i] == observer) {
            m_observers.erase(m_observers.begin() + static_cast<std::ptrdiff_t>(i));
            ++m_observerChanges;
            return;
        }
    }
}

bool IGPScrollerBase::IsObserver(IGPScrollController* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}
