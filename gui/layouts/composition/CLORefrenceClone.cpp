#include "gui/layouts/composition/CLORefrenceClone.h"

#include "common/object/RefPtr.h"

CLORefrenceClone::CLORefrenceClone(uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount)
{
}

void CLORefrenceClone::SetInnerWidget(IGPWidgetImpl* widget)
{
    if (widget == nullptr) {
        CLQWidgetIncarnate::SetInnerWidget(nullptr);
        return;
    }
    // The slot takes a reference of its own; the clone's first one goes with this holder.
    auto clone = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(widget->Clone(1)));
    if (clone)
        CLQWidgetIncarnate::SetInnerWidget(clone.Get());
}
