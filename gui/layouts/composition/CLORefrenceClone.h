#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

// Holds a deep copy of whatever widget it is given, never the widget itself.
class CLORefrenceClone : public CLQWidgetIncarnate
{
public:
    explicit CLORefrenceClone(uint32_t initialCount);

    // The inner widget becomes a deep clone of the widget (null empties the slot); the
    // given widget is left as it is. Nothing when the widget cannot be cloned.
    void SetInnerWidget(IGPWidgetImpl* widget) override;

protected:
    ~CLORefrenceClone() override = default;
};
