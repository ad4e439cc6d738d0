#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"

class CLQPopup;

// The combo box: a horizontal box of the field (an edit or a static text), stretched over
// the width the drop button leaves, and the drop button, a popup behaviour without a
// popupper that the public control completes with its popupper and its content. The
// box's shared arrange setting spans 2 vertically. No fields of its own. Counted as the
// widget base; user-interface thread only.
class CLQCombo : public CLKLayoutBox
{
public:
    // field: seated first (null: the first seat stays empty, so that the drop button stays
    // last and SetFieldWidget can fill it).
    CLQCombo(IGPWidgetImpl* field, uint32_t initialCount);

    // A combo with copies of the field and of the drop button.
    IQXVObject* Clone(uint32_t word) override;

    // The widget of the last seat: the drop button. Null when it could not be made.
    IGPWidgetImpl* GetPopupWidget();
    // The drop button as the popup it is; null when the last seat holds something else.
    CLQPopup* GetPopup();
    IGPWidgetImpl* GetFieldWidget();
    // The widget takes the first seat (the former field leaves it); null is ignored.
    void SetFieldWidget(IGPWidgetImpl* widget);

protected:
    CLQCombo(CLQCombo& source, uint32_t initialCount) : CLKLayoutBox(source, initialCount) {}
    ~CLQCombo() override = default;
};
