#pragma once

#include <cstdint>

#include "QUI/IQuiActionButtonBinding.h"

class CLQActionButton;

// The binding mix-in of the kinds that step bound targets: it keeps nothing, the lists are
// the action-button widget's, which the outer class names through GetActionButtonWidget.
class CQuiActionButtonBinding : public IQuiActionButtonBinding
{
public:
    bool BindNext(IGPActionButtonBinding* object, uint32_t argument) override;
    bool BindNextWidget(IGPWidget* widget, uint32_t argument) override;
    bool BindNextControl(IQuiControl* control, uint32_t argument) override;
    bool BindPrevious(IGPActionButtonBinding* object, uint32_t argument) override;
    bool BindPreviousWidget(IGPWidget* widget, uint32_t argument) override;
    bool BindPreviousControl(IQuiControl* control, uint32_t argument) override;
    bool BindDirection(uint8_t direction, IGPActionButtonBinding* object, uint32_t argument) override;
    bool BindDirectionWidget(uint8_t direction, IGPWidget* widget, uint32_t argument) override;
    bool BindDirectionControl(uint8_t direction, IQuiControl* control, uint32_t argument) override;
    void Unbind(IQXVObject* target) override;
    void UnbindWidget(IGPWidget* widget) override;
    void UnbindControl(IQuiControl* control) override;

private:
    // The list numbers of the widget: 0 next, 1 previous, 2 and 3 the directions.
    bool BindTarget(uint8_t list, IQXVObject* target, uint32_t argument, bool isWidget);
    CLQActionButton* ButtonWidget();
};
