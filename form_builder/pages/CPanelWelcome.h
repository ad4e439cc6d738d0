#pragma once

#include "form_builder/pages/CPanelButtons.h"

class IGPWidgetSeat;

// Page 0, shown while no entry is chosen: big buttons for a new top-level folder and form.
class CPanelWelcome final : public CPanelButtons
{
public:
    explicit CPanelWelcome(IQXVGui* gui);
    // Every click is handled; 11004 adds a folder, 11005 a form, at the top level.
    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;

    // The page factory of the page area.
    static CPanelBase* Create(IQXVGui* gui, IQuiControl* window, IGPWidgetSeat* seat);

private:
    IQXVGui* m_gui; // not owned
};
