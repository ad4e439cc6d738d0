#include "gui/toolkit/content/QuiEventHandlers.h"

#include <algorithm>
#include <new>

#include "gui/toolkit/controls/CQuiControlEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

QuiEventHandlers::QuiEventHandlers() = default;

QuiEventHandlers::~QuiEventHandlers() = default;

void QuiEventHandlers::Add(IGPWidgetImpl* widget, IQuiControl* registrar, IQuiControlEvent* handler,
                           uintptr_t context, int8_t priority, bool always)
{
    if (widget == nullptr || handler == nullptr || widget->HasEventer(CQuiControlEvent::IdentityOf(handler)))
        return;
    auto wrapper =
        std::unique_ptr<CQuiControlEvent>(new (std::nothrow) CQuiControlEvent(registrar, handler, context));
    if (!wrapper)
        return;
    widget->AddEventer(wrapper.get(), priority, always);
    m_wrappers.push_back(std::move(wrapper));
}

void QuiEventHandlers::Remove(IGPWidgetImpl* widget, IQuiControlEvent* handler)
{
    if (widget == nullptr || handler == nullptr)
        return;
    widget->RemoveEventerById(CQuiControlEvent::IdentityOf(handler));
    // The wrapper stays alive when a fire is running on it: the list nulls removed entries
    // and frees nothing of the eventer itself, so it can go now.
    std::erase_if(m_wrappers, [handler](const auto& wrapper) { return wrapper->GetHandler() == handler; });
}

void QuiEventHandlers::DropAll(IGPWidgetImpl* widget)
{
    if (widget != nullptr) {
        for (const auto& wrapper : m_wrappers)
            widget->RemoveEventer(wrapper.get());
    }
    m_wrappers.clear();
}
