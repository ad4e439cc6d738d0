#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

class IGPWidget2Chooser;

// A behaviour that lends a seat chooser to the widgets below it: a click on a mouser
// inside selects the mouser's seat through the chooser (the mouser asks its parents with
// GetChildChooser). The chooser is set through SetItemData, as the public control does;
// it is not counted (its holder keeps it alive while it is set). User-interface thread
// only.
class CLQSelector final : public CLQWidgetIncarnate
{
public:
    // inner: referenced, may be null. No chooser.
    CLQSelector(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // The selector's chooser, null without one: a selector ends the search of its children.
    IGPWidget2Chooser* GetChildChooser(uintptr_t, uintptr_t) override { return m_chooser; }

    // IGPWidgetImpl
    void* GetItemData() override { return m_chooser; }
    // The pointer is an IGPWidget2Chooser, or null.
    void SetItemData(void* chooser) override { m_chooser = static_cast<IGPWidget2Chooser*>(chooser); }

    IGPWidget2Chooser* GetChooser() const { return m_chooser; }

private:
    CLQSelector(CLQSelector& source, uint32_t initialCount);
    ~CLQSelector() override = default;

    IGPWidget2Chooser* m_chooser = nullptr; // not counted
};
