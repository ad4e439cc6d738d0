#pragma once

#include "form_builder/pages/CPanelButtons.h"

class IGPWidgetSeat;

// Page 1, shown for a chosen folder: big buttons for a new folder and form inside it.
class CPanelFolder final : public CPanelButtons
{
public:
    explicit CPanelFolder(IQXVGui* gui);
    // Every click is handled; 11001 adds a folder, 11002 a form, under the page's entry.
    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;

    // The page factory of the page area.
    static CPanelBase* Create(IQXVGui* gui, IQuiControl* window, IGPWidgetSeat* seat);

private:
    IQXVGui* m_gui; // not owned
};
