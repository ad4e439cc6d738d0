#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QUI/ForwardQUI.h"

class CQuiControlEvent;
class IGPWidgetImpl;

// The application's event handlers an activity or a sash added to one widget, each
// wrapped in a CQuiControlEvent this list owns. The widget must outlive the list or be
// given to DropAll first.
class QuiEventHandlers
{
public:
    QuiEventHandlers();
    ~QuiEventHandlers();
    QuiEventHandlers(const QuiEventHandlers&) = delete;
    QuiEventHandlers& operator=(const QuiEventHandlers&) = delete;

    // Nothing when the widget already has an eventer with the handler's identity.
    void Add(IGPWidgetImpl* widget, IQuiControl* registrar, IQuiControlEvent* handler, uintptr_t context,
             int8_t priority, bool always);
    void Remove(IGPWidgetImpl* widget, IQuiControlEvent* handler);
    // Every wrapper leaves the widget and is freed.
    void DropAll(IGPWidgetImpl* widget);

private:
    std::vector<std::unique_ptr<CQuiControlEvent>> m_wrappers;
};
